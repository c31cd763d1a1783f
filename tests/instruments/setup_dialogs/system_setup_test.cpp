/*
 * Drives the System setup dialog through the SetupDialogTest fixture and checks what it shows,
 * what it stores in app->settings and what it writes to the settings file. Each test either queues
 * input with keys() or edit_then_ok(), or registers an on_next_timer callback that reads and
 * changes controls while the dialog is open, and only then calls run() or run_system_setup().
 * run() returns 1 after OK and 0 after Cancel or end_dialog(..., 0), and loaded() parses the
 * written file back so saved results are checked as a file, not only in memory.
 */
#include "instruments/setup_dialogs/system_setup.h"

#include "instruments/setup_dialogs/setup_templates.h"
#include "setup_dialog_fixture.h"

namespace zel::test {
namespace {

using platform::ControlKind;
using platform::DialogItem;

class SystemSetupTest : public SetupDialogTest {};

// The offsets are set before run() so the dialog's first fill can be checked: they show with two
// decimals, 0.5 as "0.50" and -1.25 as "-1.25". The callback copies what the dialog shows into
// locals and closes it with 0.
TEST_F(SystemSetupTest, TheGrad601RewritesTheLabelsAndShowsItsSensors) {
    app->settings.gps_x_offset = 0.5f;
    app->settings.gps_y_offset = -1.25f;
    std::string name, config_label, config, enabled, x, y;
    int focused = 0;
    on_next_timer([&] {
        focused = ui.focus().control_id();
        name = text_of(system_id::name);
        config_label = text_of(system_id::config_label);
        config = selected_text(system_id::config);
        enabled = selected_text(system_id::enabled);
        x = text_of(system_id::x_offset);
        y = text_of(system_id::y_offset);
        platform::end_dialog(dialog(), 0);
    });
    EXPECT_EQ(run(SetupDialog::System), 0);
    // The dialog puts focus on the enabled combo box when it opens.
    EXPECT_EQ(focused, system_id::enabled);
    EXPECT_EQ(name, "MAG Sensors");
    EXPECT_EQ(config_label, "# of Sensors");
    EXPECT_EQ(config, "2 Sensors");
    EXPECT_EQ(enabled, "Enabled");
    EXPECT_EQ(x, "0.50");
    EXPECT_EQ(y, "-1.25");
}

TEST_F(SystemSetupTest, OneSensorAndTheOffsetsAreStoredAndSaved) {
    // Enabled, then the sensor list up to "1 Sensor", then the two offsets.
    keys("\x18\t\x18\t" CLEAR "1.5\t" CLEAR "abc\n");
    // The final newline presses OK, so run() returns 1; "abc" in the Y offset is not a number and
    // is stored as 0.0, not refused.
    EXPECT_EQ(run(SetupDialog::System), 1);
    EXPECT_EQ(app->settings.instrument_enabled, 0);
    EXPECT_EQ(app->settings.sensors, 1);
    EXPECT_EQ(app->settings.gps_x_offset, 1.5f);
    EXPECT_EQ(app->settings.gps_y_offset, 0.0f);
    EXPECT_EQ(loaded(), app->settings);
    // The number of sensors is the third line of the file.
    std::string file = settings_bytes();
    // Fifteen bytes: the line "Ver3.27" with CRLF (9), the enabled flag "0" (3) and the sensor
    // count "1" (3).
    EXPECT_EQ(file.substr(0, 15), "Ver3.27\r\n0\r\n1\r\n");
}

// Each row: the operator's edits and the lines OK writes differently from the file as the dialog
// opened: the defaults but for GPS offsets of 0.5 and -0.75, so that offsets read as 0 show.
TEST_F(SystemSetupTest, EachEditWritesItsLinesOfTheSettingsFile) {
    // Each case holds a trace name, the edits made before OK, and the lines expected to change as
    // line number and new text; an empty list, as for "two sensors", means OK writes what the file
    // already held. Offsets are written with six decimals and read as a number from the text's
    // start: " 7m" gives 7, while "", "-", "abc" and "1e39", which is beyond a float, all give 0.
    const LinesCase cases[] = {
        {"no edit", {}, {}},
        {"instrument disabled", {pick(system_id::enabled, 0)}, {{2, "0"}}},
        {"one sensor", {pick(system_id::config, 0)}, {{3, "1"}}},
        {"two sensors", {pick(system_id::config, 1)}, {}},
        {"X offset", {type_in(system_id::x_offset, "1.5")}, {{74, "1.500000"}}},
        {"X offset empty", {type_in(system_id::x_offset, "")}, {{74, "0.000000"}}},
        {"X offset not a number", {type_in(system_id::x_offset, "abc")}, {{74, "0.000000"}}},
        {"X offset negative", {type_in(system_id::x_offset, "-12.25")}, {{74, "-12.250000"}}},
        {"X offset huge", {type_in(system_id::x_offset, "1e10")}, {{74, "10000000000.000000"}}},
        {"X offset beyond a float", {type_in(system_id::x_offset, "1e39")}, {{74, "0.000000"}}},
        {"Y offset in single precision", {type_in(system_id::y_offset, "0.1")}, {{75, "0.100000"}}},
        {"Y offset with text after it", {type_in(system_id::y_offset, " 7m")}, {{75, "7.000000"}}},
        {"Y offset empty", {type_in(system_id::y_offset, "")}, {{75, "0.000000"}}},
        {"Y offset a sign alone", {type_in(system_id::y_offset, "-")}, {{75, "0.000000"}}},
        {"Y offset huge negative", {type_in(system_id::y_offset, "-1e10")}, {{75, "-10000000000.000000"}}},
        {"every field",
         {pick(system_id::enabled, 0), pick(system_id::config, 0), type_in(system_id::x_offset, "-2"),
          type_in(system_id::y_offset, "3.5")},
         {{2, "0"}, {3, "1"}, {74, "-2.000000"}, {75, "3.500000"}}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app per case keeps one case's stored edits out of the next.
        make_app(kGrad601Build);
        app->settings.gps_x_offset = 0.5f;
        app->settings.gps_y_offset = -0.75f;
        // The file as the dialog opens, so the comparison below sees only what OK changed.
        const std::string before = saved_now();
        edit_then_ok(c.edits);
        EXPECT_EQ(run(SetupDialog::System), 1);
        // changed_lines gives only the lines that differ between the two files.
        EXPECT_EQ(changed_lines(before, settings_bytes()), c.lines);
        loaded();  // and it loads back as a sound file
    }
}

TEST_F(SystemSetupTest, CancelChangesNothingAndWritesNoFile) {
    const Settings before = app->settings;
    // The keystrokes change fields and then cancel; run() returns 0, every setting equals the copy
    // taken before, and no settings bytes were written.
    keys("\x18\t\x18\t" CLEAR "3\x1b");
    EXPECT_EQ(run(SetupDialog::System), 0);
    EXPECT_EQ(app->settings, before);
    EXPECT_EQ(settings_bytes(), "");
}

// The G823's controls: the sensor count and the six offsets.
// clang-format off
constexpr DialogItem kG823Items[] = {
    {ControlKind::ComboBox, system_id::enabled, "", 60, 4, 56, 40},
    {ControlKind::Static, system_id::config_label, "", 4, 20, 54, 10},
    {ControlKind::ComboBox, system_id::config, "", 60, 18, 56, 80},
    {ControlKind::Edit, system_id::first_sensor_offset + 0, "", 4, 34, 30, 12},
    {ControlKind::Edit, system_id::first_sensor_offset + 1, "", 38, 34, 30, 12},
    {ControlKind::Edit, system_id::first_sensor_offset + 2, "", 72, 34, 30, 12},
    {ControlKind::Edit, system_id::first_sensor_offset + 3, "", 4, 48, 30, 12},
    {ControlKind::Edit, system_id::first_sensor_offset + 4, "", 38, 48, 30, 12},
    {ControlKind::Edit, system_id::first_sensor_offset + 5, "", 72, 48, 30, 12},
    {ControlKind::PushButton, platform::kIdOk, "OK", 10, 64, 40, 14, platform::ControlStyle::DefaultButton},
    {ControlKind::PushButton, platform::kIdCancel, "Cancel", 60, 64, 40, 14},
};
// clang-format on
constexpr platform::DialogTemplate kG823Template{"G823Test", "System Setup", 120, 82, kG823Items};

// What the six offset edits show, in control order: their texts and whether each is enabled.
struct OffsetsShown {
    std::vector<std::string> texts;
    std::vector<bool> enabled;
};

// With 4 sensors the first four offsets show stored values, the first disabled, and the rest show
// "N/A", disabled. Choosing 2 hides the third and fourth the same way; choosing 4 again refills
// them from settings, dropping the "9" typed into the fourth. Then, with 2 chosen, "7.25" goes
// into the second and Enter closes by OK: count 2 and 7.25 are stored, and offsets beyond the
// count keep 2.5 to 5.5.
TEST_F(SystemSetupTest, TheG823ShowsTheOffsetsOfItsSensorsAndKeepsTheOthers) {
    make_app(BuildConfig{InstrumentType::G823});
    app->settings.sensors = 4;
    app->settings.g823_sensor_offset = {0.0f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f};
    auto shown = [&] {
        OffsetsShown s;
        for (int k = 0; k < 6; ++k) {
            s.texts.push_back(text_of(system_id::first_sensor_offset + k));
            s.enabled.push_back(platform::dialog_item(dialog(), system_id::first_sensor_offset + k).enabled());
        }
        return s;
    };
    // The selection index is count - 1. Setting it is followed by the command the combo box sends
    // on a change, so the dialog reacts as to an operator's choice.
    auto choose_sensors = [&](int count) {
        platform::set_selection(platform::dialog_item(dialog(), system_id::config), count - 1);
        dialog().send(platform::msg::command,
                      platform::make_wparam(system_id::config, platform::notify::selection_change));
    };
    OffsetsShown four, two, four_again;
    std::string label;
    on_next_timer([&] {
        label = text_of(system_id::config_label);
        four = shown();
        platform::set_dialog_text(dialog(), system_id::first_sensor_offset + 3, "9");
        choose_sensors(2);
        two = shown();
        choose_sensors(4);
        four_again = shown();
        choose_sensors(2);
        platform::set_dialog_text(dialog(), system_id::first_sensor_offset + 1, "7.25");
        dialog().send(platform::msg::key_down, platform::key::enter);
    });
    EXPECT_EQ(run_system_setup(kG823Template, host, *app), 1);
    EXPECT_EQ(label, "Number of Sensors");
    EXPECT_EQ(four.texts, (std::vector<std::string>{"0.00", "1.50", "2.50", "3.50", "N/A", "N/A"}));
    EXPECT_EQ(four.enabled, (std::vector<bool>{false, true, true, true, false, false}));
    EXPECT_EQ(two.texts, (std::vector<std::string>{"0.00", "1.50", "N/A", "N/A", "N/A", "N/A"}));
    EXPECT_EQ(two.enabled, (std::vector<bool>{false, true, false, false, false, false}));
    // The stored offsets come back, not what was typed before the count changed.
    EXPECT_EQ(four_again.texts, four.texts);
    EXPECT_EQ(four_again.enabled, four.enabled);
    EXPECT_EQ(app->settings.sensors, 2);
    EXPECT_EQ(app->settings.g823_sensor_offset, (std::array<float, 6>{0.0f, 7.25f, 2.5f, 3.5f, 4.5f, 5.5f}));
    EXPECT_EQ(loaded().g823_sensor_offset, app->settings.g823_sensor_offset);
}

// On the EM61MK2 with the F3 option, type index 4 turns the size label into "Decimation" and the
// size list shows the stored decimation 3 instead of the sensor size. Picking list index 4 then
// stores decimation 5, and the sensor count 2 stays, since that list no longer edits it.
TEST_F(SystemSetupTest, ChoosingTheMineLabF3TurnsTheSensorSizeIntoTheDecimation) {
    make_app(BuildConfig{.type = InstrumentType::Em61Mk2, .em61_f3 = true});
    app->settings.sensors = 2;
    app->settings.f3_decimation = 3;
    auto choose_type = [&](int index) {
        platform::set_selection(platform::dialog_item(dialog(), system_id::config), index);
        dialog().send(platform::msg::command,
                      platform::make_wparam(system_id::config, platform::notify::selection_change));
    };
    std::string name, size_label, size, f3_label, f3_decimation;
    on_next_timer([&] {
        name = text_of(system_id::name);
        size_label = text_of(system_id::size_label);
        size = selected_text(system_id::size);
        choose_type(4);
        f3_label = text_of(system_id::size_label);
        f3_decimation = selected_text(system_id::size);
        platform::set_selection(platform::dialog_item(dialog(), system_id::size), 4);
        dialog().send(platform::msg::key_down, platform::key::enter);
    });
    EXPECT_EQ(run(SetupDialog::System), 1);
    EXPECT_EQ(name, "EM Sensor");
    EXPECT_EQ(size_label, "Sensor Size");
    EXPECT_EQ(size, "0.5 x 0.5 m");
    EXPECT_EQ(f3_label, "Decimation");
    EXPECT_EQ(f3_decimation, "3");
    EXPECT_EQ(app->settings.em61mk2_type, 4);
    EXPECT_EQ(app->settings.f3_decimation, 5);
    EXPECT_EQ(app->settings.sensors, 2);  // the sensor size is not the F3's
    EXPECT_EQ(loaded(), app->settings);
}

// picture_of renders the dialog and matches_golden compares it with the stored image named
// "system_setup".
TEST_F(SystemSetupTest, MatchesItsGoldenPicture) {
    EXPECT_TRUE(matches_golden(picture_of(SetupDialog::System), golden_path("system_setup")));
}

}  // namespace
}  // namespace zel::test

/*
 * Tests the logger setup dialog through SetupDialogTest, which runs it with run() and reports the
 * dialog's return code. Each test either queues keystrokes with keys() or schedules an
 * on_next_timer callback that reads or changes the open dialog and then ends it. It then checks
 * app->settings and the settings file through loaded() and settings_bytes(). make_app switches the
 * build (GRAD601, Ferex, EM61-MK2, EM38-MK2), which changes which lists are filled or enabled and
 * what they offer.
 */
#include "instruments/setup_dialogs/logger_setup.h"

#include <filesystem>

#include "instruments/setup_dialogs/setup_templates.h"
#include "platform/ui/dialogs/message_box.h"
#include "setup_dialog_fixture.h"

namespace zel::test {
namespace {

using platform::Window;

// Empty subclass that gives these tests their own suite name over the shared fixture.
class LoggerSetupTest : public SetupDialogTest {};

TEST_F(LoggerSetupTest, OpensWithThePortOfTheBuildAndEachSettingSelected) {
    // The port setting is a list index, so 6 is shown as "COM7:".
    app->settings.instrument_port = 6;
    app->settings.units = 2;
    app->settings.speed_units = 3;
    app->settings.audio = 0;
    app->settings.pause_key = 1;
    app->settings.soft_keyboard = 0;
    app->settings.coordinates = 3;
    std::string label, port, units, speed, audio, pause, keyboard, coordinates;
    int soft_markers = -1;
    int focused = 0;
    // The callback runs once the dialog is open, so its controls exist; it reads every list and
    // then ends the dialog with 0, which run returns.
    on_next_timer([&] {
        focused = ui.focus().control_id();
        label = text_of(logger_id::port_label);
        port = selected_text(logger_id::port);
        units = selected_text(logger_id::units);
        speed = selected_text(logger_id::speed_units);
        audio = selected_text(logger_id::audio);
        pause = selected_text(logger_id::pause_key);
        keyboard = selected_text(logger_id::soft_keyboard);
        coordinates = selected_text(logger_id::coordinates);
        soft_markers = platform::item_count(platform::dialog_item(dialog(), logger_id::soft_marker));
        platform::end_dialog(dialog(), 0);
    });
    EXPECT_EQ(run(SetupDialog::Logger), 0);
    EXPECT_EQ(focused, logger_id::port);
    EXPECT_EQ(label, "GRAD601 Port");
    EXPECT_EQ(port, "COM7:");
    EXPECT_EQ(units, "US Survey Feet");
    EXPECT_EQ(speed, "mph");
    EXPECT_EQ(audio, "No");
    EXPECT_EQ(pause, "<Space Bar>");
    EXPECT_EQ(keyboard, "Disabled");
    EXPECT_EQ(coordinates, "UTM US S. Feet");
    EXPECT_EQ(soft_markers, 0);  // only the EM38-MK2 and EM61-MK2 builds have soft markers
}

TEST_F(LoggerSetupTest, ChoicesAreStoredAndSavedOnOk) {
    // Port down two, units down one, speed units down three, audio up, pause key down two.
    keys("\x19\x19\t\x19\t\x19\x19\x19\t\x18\t\x19\x19\n");
    EXPECT_EQ(run(SetupDialog::Logger), 0);
    EXPECT_EQ(app->settings.instrument_port, 2);
    EXPECT_EQ(app->settings.units, 1);
    EXPECT_EQ(app->settings.speed_units, 3);
    EXPECT_EQ(app->settings.audio, 0);
    EXPECT_EQ(app->settings.pause_key, 2);
    EXPECT_EQ(app->settings.soft_marker, 0);  // its list is empty in this build
    // Reading the file back and comparing all settings shows OK saved exactly what it stored.
    EXPECT_EQ(loaded(), app->settings);
}

// Each row: the entries the operator picks and the lines OK writes differently from the defaults.
TEST_F(LoggerSetupTest, EachPickWritesItsLinesOfTheSettingsFile) {
    const LinesCase cases[] = {
        {"no edit", {}, {}},
        {"port COM18:", {pick(logger_id::port, 17)}, {{6, "17"}}},
        {"port COM2:", {pick(logger_id::port, 1)}, {{6, "1"}}},
        {"units feet", {pick(logger_id::units, 1)}, {{4, "1"}}},
        {"units US Survey Feet", {pick(logger_id::units, 2)}, {{4, "2"}}},
        {"speed units mph", {pick(logger_id::speed_units, 3)}, {{5, "3"}}},
        {"audio No", {pick(logger_id::audio, 0)}, {{7, "0"}}},
        {"pause key <S>", {pick(logger_id::pause_key, 3)}, {{8, "3"}}},
        {"soft keyboard Disabled, on both of its lines", {pick(logger_id::soft_keyboard, 0)}, {{9, "0"}, {76, "0"}}},
        {"coordinates UTM US S. Feet", {pick(logger_id::coordinates, 3)}, {{57, "3"}}},
        {"soft marker, whose list is empty in this build", {pick(logger_id::soft_marker, 2)}, {}},
        {"every list",
         {pick(logger_id::port, 5), pick(logger_id::units, 2), pick(logger_id::speed_units, 2),
          pick(logger_id::audio, 0), pick(logger_id::pause_key, 1), pick(logger_id::soft_keyboard, 0),
          pick(logger_id::coordinates, 1)},
         {{4, "2"}, {5, "2"}, {6, "5"}, {7, "0"}, {8, "1"}, {9, "0"}, {57, "1"}, {76, "0"}}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app for each case keeps one case's picks out of the next; before is that app's
        // settings as saved.
        make_app(kGrad601Build);
        const std::string before = saved_now();
        edit_then_ok(c.edits);
        EXPECT_EQ(run(SetupDialog::Logger), 0);
        EXPECT_EQ(changed_lines(before, settings_bytes()), c.lines);
        // Called for the checks loaded() makes while reading the file; its result is not needed.
        loaded();  // and it loads back as a sound file
    }
}

TEST_F(LoggerSetupTest, CancelAfterChangingListsLeavesTheFileUntouched) {
    ASSERT_TRUE(app->settings_file->save(app->settings));
    const std::string file_before = settings_bytes();
    const Settings before = app->settings;
    // The closing Escape cancels after three lists were changed, so neither the settings nor the
    // file bytes may differ.
    keys("\x19\x19\t\x19\t\x19\x1b");
    EXPECT_EQ(run(SetupDialog::Logger), 0);
    EXPECT_EQ(app->settings, before);
    EXPECT_EQ(settings_bytes(), file_before);
}

TEST_F(LoggerSetupTest, TheFerexHasNoAudioToSwitch) {
    // The Ferex build shows audio as No and disables the list, and OK stores 0 even though the
    // setting was 1.
    make_app(BuildConfig{InstrumentType::Ferex});
    app->settings.audio = 1;
    std::string audio;
    bool enabled = true;
    on_next_timer([&] {
        audio = selected_text(logger_id::audio);
        enabled = platform::dialog_item(dialog(), logger_id::audio).enabled();
        dialog().send(platform::msg::key_down, platform::key::enter);
    });
    EXPECT_EQ(run(SetupDialog::Logger), 0);
    EXPECT_EQ(audio, "No");
    EXPECT_FALSE(enabled);
    EXPECT_EQ(app->settings.audio, 0);
    EXPECT_EQ(loaded().audio, 0);
}

TEST_F(LoggerSetupTest, TheEm61Mk2OffersSoftMarkersAndNonNumericPauseKeys) {
    make_app(BuildConfig{InstrumentType::Em61Mk2});
    app->settings.soft_marker = 2;
    std::string marker, pause;
    on_next_timer([&] {
        marker = selected_text(logger_id::soft_marker);
        // The first entry of the pause list shows the wording this build offers.
        pause = platform::item_text(platform::dialog_item(dialog(), logger_id::pause_key), 0);
        // Selecting index 1 before Enter shows that OK stores the list index, not the text.
        platform::set_selection(platform::dialog_item(dialog(), logger_id::soft_marker), 1);
        dialog().send(platform::msg::key_down, platform::key::enter);
    });
    EXPECT_EQ(run(SetupDialog::Logger), 0);
    EXPECT_EQ(marker, "any arrow key");
    EXPECT_EQ(pause, "any non numeric key");
    EXPECT_EQ(app->settings.soft_marker, 1);
    EXPECT_EQ(loaded().soft_marker, 1);
}

TEST_F(LoggerSetupTest, TheEm38Mk2KeepsMarkerAndOutputPortsAsListIndexes) {
    make_app(BuildConfig{InstrumentType::Em38Mk2});
    std::string marker, baud;
    on_next_timer([&] {
        Window marker_list = platform::dialog_item(dialog(), logger_id::marker_port);
        // Index 6 shows COM7: because COM6: is missing from this list, so the stored 6 is a list
        // position, not a port number.
        platform::set_selection(marker_list, 6);
        marker = selected_text(logger_id::marker_port);
        platform::set_selection(platform::dialog_item(dialog(), logger_id::output), 1);
        platform::set_selection(platform::dialog_item(dialog(), logger_id::output_baud), 5);
        baud = selected_text(logger_id::output_baud);
        dialog().send(platform::msg::key_down, platform::key::enter);
    });
    EXPECT_EQ(run(SetupDialog::Logger), 0);
    EXPECT_EQ(marker, "COM7:");  // "COM6:" is not offered
    EXPECT_EQ(app->settings.marker_port, 6);
    EXPECT_EQ(baud, "115200");
    EXPECT_EQ(app->settings.output_enabled, 1);
    EXPECT_EQ(app->settings.output_baud_index, 5);
    const Settings from_file = loaded();
    EXPECT_EQ(from_file.marker_port, 6);
    EXPECT_EQ(from_file.output_baud_index, 5);
}

TEST_F(LoggerSetupTest, ResetAsksAndOnYesDeletesTheSettingsFile) {
    ASSERT_TRUE(app->settings_file->save(app->settings));
    const std::filesystem::path file = files.host_path(app->settings_file->path());
    ASSERT_TRUE(std::filesystem::exists(file));

    // No: the dialog stays open and the file stays.
    int beeps = display.beep_count(platform::Beep::Exclamation);
    bool still_open = false;
    on_next_timer([&] {
        // The click raises the question, which the queued "n" answers No.
        platform::click(platform::dialog_item(dialog(), logger_id::reset));
        still_open = !dialog().is_null();
        platform::end_dialog(dialog(), 0);
    });
    keys("n");
    EXPECT_EQ(run(SetupDialog::Logger), 0);
    EXPECT_TRUE(still_open);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(display.beep_count(platform::Beep::Exclamation), beeps + 1);

    // Yes, the button tapped: the file is gone and the dialog answers that the program must end.
    on_next_timer([&] {
        // The tapped button raises the question, and the queued "y" answers Yes; the dialog then
        // returns kSettingsReset instead of 0.
        tap(platform::dialog_item(dialog(), logger_id::reset));
        keys("y");
    });
    EXPECT_EQ(run(SetupDialog::Logger), kSettingsReset);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(LoggerSetupTest, MatchesItsGoldenPicture) {
    // Compares a picture of the rendered dialog with the stored golden image of the logger setup.
    EXPECT_TRUE(matches_golden(picture_of(SetupDialog::Logger), golden_path("logger_setup")));
}

}  // namespace
}  // namespace zel::test

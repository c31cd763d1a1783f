/*
 * Tests the survey setup dialog through `SetupDialogTest`. Key scripts queued with `keys` before
 * `run` are played into the dialog once it opens, and `on_next_timer` callbacks act inside the
 * open dialog and must end it. The cases cover the fields shown on opening, typed fields stored
 * and saved on OK, Cancel, and the settings-file lines that each edit changes. `SurveyModeTest`
 * runs `run_survey_setup` with `kModeTemplate` to test mode switching, per-mode station
 * increments, how the rate edit is read, and the EM-mode and dipole index shifts around Manual.
 */
#include <cmath>
#include <functional>

#include "instruments/setup_dialogs/setup_templates.h"
#include "instruments/setup_dialogs/survey_setup.h"
#include "setup_dialog_fixture.h"

namespace zel::test {
namespace {

using platform::ControlKind;
using platform::DialogItem;

// The fixture's `SetUp` has already made a Grad601 app, whose survey template has no mode list and
// no rate.
class SurveySetupTest : public SetupDialogTest {};

TEST_F(SurveySetupTest, OpensWithTheFocusInTheSurveyLineAndTheStoredGeometry) {
    app->settings.line_name = "L12";
    app->settings.line_increment = 2.5;
    app->settings.sequence = 1;
    app->settings.direction = 3;
    app->settings.start_station = -4.25;
    // The dialog shows this derived value, not `settings.station_increment`, so the expected text
    // below is "-0.500".
    app->derived.station_increment = -0.5;  // a walked-back line's active increment
    int focused = 0;
    std::string line, increment, start, station_increment, sequence, direction;
    // The callback runs once the dialog is up. It reads every field and then ends the dialog with
    // 0, so `run` returns 0 and nothing is stored.
    on_next_timer([&] {
        focused = ui.focus().control_id();
        line = text_of(survey_id::line);
        increment = text_of(survey_id::line_increment);
        start = text_of(survey_id::start_station);
        station_increment = text_of(survey_id::station_increment);
        sequence = selected_text(survey_id::sequence);
        direction = selected_text(survey_id::direction);
        platform::end_dialog(dialog(), 0);
    });
    EXPECT_EQ(run(SetupDialog::Survey), 0);
    EXPECT_EQ(focused, survey_id::line);
    EXPECT_EQ(line, "L12");
    // The line increment is shown with two decimals, and the start station and station increment
    // with three.
    EXPECT_EQ(increment, "2.50");
    EXPECT_EQ(start, "-4.250");
    EXPECT_EQ(station_increment, "-0.500");
    EXPECT_EQ(sequence, "One Way");
    EXPECT_EQ(direction, "East");
}

// `script` is queued before `run` and typed in tab order. `check` looks at the app after OK has
// closed the dialog.
struct TypedCase {
    const char* name;
    const char* script;
    std::function<void(const AppState&)> check;
};

// Survey Line, Line Increment, Sequence, Direction, Start Station, Station Increment.
TEST_F(SurveySetupTest, TypedGeometryIsStoredSavedAndStartsTheLine) {
    // In "every field", `\x19` (Down) moves Sequence to index 1, "One Way", and `\x18` (Up) moves
    // Direction to index 0. The five leading tabs in the later cases skip straight to Station
    // Increment.
    const TypedCase cases[] = {
        {"every field", CLEAR "7\t" CLEAR "0.5\t\x19\t\x18\t" CLEAR "12.5\t" CLEAR "0.25\n",
         [](const AppState& a) {
             EXPECT_EQ(a.settings.line_name, "7");
             EXPECT_EQ(a.settings.line_increment, 0.5);
             EXPECT_EQ(a.settings.sequence, 1);
             EXPECT_EQ(a.settings.direction, 0);
             EXPECT_EQ(a.settings.start_station, 12.5);
             EXPECT_EQ(a.derived.current_station, 12.5);
             EXPECT_EQ(a.derived.station_increment, 0.25);
             EXPECT_EQ(a.settings.station_increment[0], 0.25);
         }},
        {"increment kept in single precision", "\t\t\t\t\t" CLEAR "0.1\n",
         [](const AppState& a) {
             // The typed 0.1 passes through a float, so the stored double is 0.1f widened, which
             // is not equal to the double 0.1.
             EXPECT_EQ(a.derived.station_increment, static_cast<double>(0.1f));
             EXPECT_NE(a.derived.station_increment, 0.1);
         }},
        {"increment of 0 is 1", "\t\t\t\t\t" CLEAR "0\n",
         [](const AppState& a) { EXPECT_EQ(a.derived.station_increment, 1.0); }},
        {"numbers that are not numbers", "\t" CLEAR "abc\t\t\t" CLEAR "x\t" CLEAR "y\n",
         [](const AppState& a) {
             // Text that does not parse reads as 0 for the line increment and start station. The
             // station increment falls back to 1 instead, as it does for 0.
             EXPECT_EQ(a.settings.line_increment, 0.0);
             EXPECT_EQ(a.settings.start_station, 0.0);
             EXPECT_EQ(a.derived.station_increment, 1.0);
         }},
        {"a line name of 30 characters keeps 23", CLEAR "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234\n",
         [](const AppState& a) { EXPECT_EQ(a.settings.line_name, "ABCDEFGHIJKLMNOPQRSTUVW"); }},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh app, then presets values that OK must replace: a current
        // station of 99, a started station, and a reading interval of 0.2.
        make_app(kGrad601Build);
        app->derived.current_station = 99.0;
        app->counters.station_started = true;
        app->settings.reading_interval = 0.2f;
        keys(c.script);
        // OK returns 1, and a null dialog afterwards shows that it was closed, not just hidden.
        EXPECT_EQ(run(SetupDialog::Survey), 1);
        EXPECT_TRUE(dialog().is_null());
        c.check(*app);
        // The template has no mode list and no rate: OK surveys in Auto at one reading a second.
        EXPECT_EQ(app->settings.survey_mode, 0);
        EXPECT_EQ(app->settings.reading_interval, 1.0f);
        EXPECT_EQ(app->derived.reading_interval_ms, 1000);
        // OK starts the line again: the current station becomes the typed start station and
        // `station_started` is cleared.
        EXPECT_FALSE(app->counters.station_started);
        // Every value that follows from the settings follows from the new ones.
        EXPECT_EQ(app->derived, derive_settings(app->settings, layout_sizes(app->display.layout)));
        // The file keeps six decimals, so an increment narrowed to single precision loads back
        // as the nearest six-decimal value.
        Settings from_file = loaded();
        // All three station increments are compared within 1e-6 and then copied over from the
        // record. That way the equality below tests every other field exactly.
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(from_file.station_increment[i], app->settings.station_increment[i], 1e-6);
            from_file.station_increment[i] = app->settings.station_increment[i];
        }
        EXPECT_EQ(from_file, app->settings);
    }
}

TEST_F(SurveySetupTest, CancelChangesNothingAndWritesNoFile) {
    const Settings before = app->settings;
    const DerivedSettings derived_before = app->derived;
    // The script edits every field and ends with Escape (`\x1b`), so Cancel is tested on a dialog
    // holding edits.
    keys(CLEAR "9\t" CLEAR "3\t\x19\t\x19\t" CLEAR "5\t" CLEAR "2\x1b");
    EXPECT_EQ(run(SetupDialog::Survey), 0);
    EXPECT_EQ(app->settings, before);
    EXPECT_EQ(app->derived, derived_before);
    // `SetUp` writes no settings file, so an empty result shows that Cancel did not save.
    EXPECT_EQ(settings_bytes(), "");
}

// Each row: the operator's edits and the lines OK writes differently from the file as the dialog
// opened. The record starts at the defaults but for start station 5 and an Auto increment of 0.5,
// so that numbers read as 0 or replaced by 1 show. The template has no rate, so every OK also
// writes a reading interval of one second (line 51).
TEST_F(SurveySetupTest, EachEditWritesItsLinesOfTheSettingsFile) {
    const LinesCase cases[] = {
        {"no edit", {}, {}},
        {"line name", {type_in(survey_id::line, "L7")}, {{52, "L7"}}},
        {"line name empty", {type_in(survey_id::line, "")}, {{52, ""}}},
        {"line name of 30 characters", {type_in(survey_id::line, "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234")},
         {{52, "ABCDEFGHIJKLMNOPQRSTUVW"}}},
        {"line name with blanks", {type_in(survey_id::line, " A 1 ")}, {{52, " A 1 "}}},
        {"line increment", {type_in(survey_id::line_increment, "2.5")}, {{53, "2.500000"}}},
        {"line increment empty", {type_in(survey_id::line_increment, "")}, {{53, "0.000000"}}},
        {"line increment not a number", {type_in(survey_id::line_increment, "abc")}, {{53, "0.000000"}}},
        {"line increment negative", {type_in(survey_id::line_increment, "-2.5")}, {{53, "-2.500000"}}},
        {"line increment huge", {type_in(survey_id::line_increment, "1e22")}, {{53, "10000000000000000000000.000000"}}},
        {"line increment beyond a double", {type_in(survey_id::line_increment, "1e999")}, {{53, "0.000000"}}},
        {"sequence One Way", {pick(survey_id::sequence, 1)}, {{54, "1"}}},
        {"direction West", {pick(survey_id::direction, 0)}, {{55, "0"}}},
        {"direction East", {pick(survey_id::direction, 3)}, {{55, "3"}}},
        {"start station", {type_in(survey_id::start_station, "12.5")}, {{56, "12.500000"}}},
        {"start station empty", {type_in(survey_id::start_station, "")}, {{56, "0.000000"}}},
        {"start station not a number", {type_in(survey_id::start_station, "x1")}, {{56, "0.000000"}}},
        {"start station negative", {type_in(survey_id::start_station, "-100")}, {{56, "-100.000000"}}},
        {"start station huge", {type_in(survey_id::start_station, "-1e22")}, {{56, "-10000000000000000000000.000000"}}},
        {"station increment", {type_in(survey_id::station_increment, "0.25")}, {{48, "0.250000"}}},
        {"station increment in single precision", {type_in(survey_id::station_increment, "0.1")}, {{48, "0.100000"}}},
        {"station increment 0", {type_in(survey_id::station_increment, "0")}, {{48, "1.000000"}}},
        {"station increment empty", {type_in(survey_id::station_increment, "")}, {{48, "1.000000"}}},
        {"station increment not a number", {type_in(survey_id::station_increment, "-")}, {{48, "1.000000"}}},
        {"station increment negative", {type_in(survey_id::station_increment, "-0.5")}, {{48, "-0.500000"}}},
        {"station increment huge", {type_in(survey_id::station_increment, "1e10")}, {{48, "10000000000.000000"}}},
        {"station increment beyond a float", {type_in(survey_id::station_increment, "1e39")}, {{48, "1.000000"}}},
        {"every field",
         {type_in(survey_id::line, "N-3"), type_in(survey_id::line_increment, "0.5"), pick(survey_id::sequence, 1),
          pick(survey_id::direction, 2), type_in(survey_id::start_station, "7.125"),
          type_in(survey_id::station_increment, "0.125")},
         {{48, "0.125000"}, {52, "N-3"}, {53, "0.500000"}, {54, "1"}, {55, "2"}, {56, "7.125000"}}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.name);
        make_app(kGrad601Build);
        app->settings.start_station = 5.0;
        app->settings.station_increment[0] = 0.5;
        app->derived.station_increment = 0.5;
        // The baseline file is saved after the presets but before the dialog opens, so
        // `changed_lines` compares against the record the dialog opened on.
        const std::string before = saved_now();
        edit_then_ok(c.edits);
        EXPECT_EQ(run(SetupDialog::Survey), 1);
        SettingsLines expected = c.lines;
        expected.emplace(51, "1.000000");
        EXPECT_EQ(changed_lines(before, settings_bytes()), expected);
        // The return value is dropped: `loaded` itself expects `LoadOutcome::Loaded`.
        loaded();  // and it loads back as a sound file
    }
}

// A template with the survey mode, the rate and the EM family's lists, as the EM builds have.
// clang-format off
constexpr DialogItem kModeItems[] = {
    {ControlKind::ComboBox, survey_id::mode, "", 60, 4, 56, 40},
    {ControlKind::Static, survey_id::rate_label, "Readings/s", 4, 20, 54, 10},
    {ControlKind::Edit, survey_id::rate, "", 60, 18, 56, 12},
    {ControlKind::ComboBox, survey_id::em_mode, "", 60, 32, 56, 40},
    {ControlKind::ComboBox, survey_id::dipole, "", 60, 46, 56, 40},
    {ControlKind::Static, survey_id::increment_label, "Stn Increment", 4, 62, 54, 10},
    {ControlKind::Edit, survey_id::station_increment, "", 60, 60, 56, 12},
    {ControlKind::PushButton, platform::kIdOk, "OK", 10, 76, 40, 14, platform::ControlStyle::DefaultButton},
    {ControlKind::PushButton, platform::kIdCancel, "Cancel", 60, 76, 40, 14},
};
// clang-format on
constexpr platform::DialogTemplate kModeTemplate{"ModeTest", "Survey Setup", 120, 94, kModeItems};

// `run_modes` drives the dialog code with the test template, so EM lists and the rate edit can be
// tested on any build.
class SurveyModeTest : public SetupDialogTest {
protected:
    int run_modes() { return run_survey_setup(kModeTemplate, host, *app); }
    void choose_mode(int mode) {
        platform::Window list = platform::dialog_item(dialog(), survey_id::mode);
        // `set_selection` alone does not notify the dialog. The command with `selection_change`
        // makes the dialog react as it does when the operator picks a mode.
        platform::set_selection(list, mode);
        dialog().send(platform::msg::command,
                      platform::make_wparam(survey_id::mode, platform::notify::selection_change));
    }
};

TEST_F(SurveyModeTest, EachModeKeepsItsOwnStationIncrementUntilCancel) {
    make_app(BuildConfig{InstrumentType::Em31});
    // One station increment per survey mode, indexed by mode: Auto uses 1.0 and Wheel uses 0.2.
    app->settings.station_increment = {1.0, 0.2, 2.0};
    const Settings before = app->settings;
    std::string auto_shown, wheel_shown, wheel_label, rate_in_wheel, back_in_auto, back_in_wheel;
    bool rate_enabled_in_wheel = true;
    on_next_timer([&] {
        // The "3" typed in Auto is kept for Auto when the mode changes to Wheel. Coming back to
        // Auto, it is shown again, reformatted as "3.000".
        platform::set_dialog_text(dialog(), survey_id::station_increment, "3");
        auto_shown = text_of(survey_id::station_increment);
        choose_mode(1);
        wheel_shown = text_of(survey_id::station_increment);
        wheel_label = text_of(survey_id::increment_label);
        rate_in_wheel = text_of(survey_id::rate);
        rate_enabled_in_wheel = platform::dialog_item(dialog(), survey_id::rate).enabled();
        platform::set_dialog_text(dialog(), survey_id::station_increment, "0.4");
        choose_mode(0);
        back_in_auto = text_of(survey_id::station_increment);
        choose_mode(1);
        back_in_wheel = text_of(survey_id::station_increment);
        // Escape cancels, so none of the per-mode increments typed above reach the settings.
        dialog().send(platform::msg::key_down, platform::key::escape);
    });
    EXPECT_EQ(run_modes(), 0);
    EXPECT_EQ(auto_shown, "3");
    EXPECT_EQ(wheel_shown, "0.200");
    EXPECT_EQ(wheel_label, "Wheel I.");
    EXPECT_EQ(rate_in_wheel, "Not Available");
    EXPECT_FALSE(rate_enabled_in_wheel);
    EXPECT_EQ(back_in_auto, "3.000");
    EXPECT_EQ(back_in_wheel, "0.400");
    EXPECT_EQ(app->settings, before);
}

// `typed` goes into the rate edit in survey mode `mode`. `interval` and `samples` are the expected
// reading interval and manual sample count after OK.
struct RateCase {
    const char* typed;
    int mode;
    float interval;
    int samples;
};

TEST_F(SurveyModeTest, RatesAndSamplesThatCannotBeMeantAreReadAsOne) {
    // In Auto (0), "5" readings a second gives 0.2 s, while 0, non-numbers and negatives give 1 s.
    // In Manual (2), the edit sets the samples instead: 250 is capped at 100, 0 becomes 1, 7.9 is
    // cut to 7, and the interval stays at its preset 0.5.
    const RateCase cases[] = {
        {"5", 0, 0.2f, 10},    {"0", 0, 1.0f, 10},   {"abc", 0, 1.0f, 10}, {"-3", 0, 1.0f, 10},
        {"250", 2, 0.5f, 100}, {"0", 2, 0.5f, 1},    {"7.9", 2, 0.5f, 7},
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.typed << " in mode " << c.mode);
        make_app(BuildConfig{InstrumentType::Em31});
        app->settings.reading_interval = 0.5f;
        app->settings.survey_mode = c.mode;
        on_next_timer([&] {
            platform::set_dialog_text(dialog(), survey_id::rate, c.typed);
            dialog().send(platform::msg::key_down, platform::key::enter);
        });
        EXPECT_EQ(run_modes(), 1);
        EXPECT_EQ(app->settings.reading_interval, c.interval);
        EXPECT_EQ(app->settings.manual_samples, c.samples);
        EXPECT_EQ(app->derived.working_survey_mode, c.mode);
    }
    // Five readings a second: every second EM31 sentence, a beep every fourth reading.
    make_app(BuildConfig{InstrumentType::Em31});
    on_next_timer([&] {
        platform::set_dialog_text(dialog(), survey_id::rate, "5");
        dialog().send(platform::msg::key_down, platform::key::enter);
    });
    run_modes();
    // At 0.2 s this matches the EM31 row of the reading-timing cases: a decimation factor of 2 and
    // a beep interval of 4.
    EXPECT_EQ(app->run.decimation_factor.load(), 2);
    EXPECT_EQ(app->counters.beep_interval, 4);
}

TEST_F(SurveyModeTest, TheEm38DdStoresItsEmModeShiftedOutsideManual) {
    struct Case {
        int mode;
        int index;
        int stored;
    };
    // Outside Manual the list starts at "Inphase" and the stored value is the index plus 1, so
    // index 1 stores 2. In Manual the list starts at "Both" and the stored value is the index.
    const Case cases[] = {{0, 0, 1}, {0, 1, 2}, {2, 1, 1}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " index " << c.index);
        make_app(BuildConfig{InstrumentType::Em38Dd});
        app->settings.survey_mode = c.mode;
        std::string first_entry;
        on_next_timer([&] {
            first_entry = platform::item_text(platform::dialog_item(dialog(), survey_id::em_mode), 0);
            platform::set_selection(platform::dialog_item(dialog(), survey_id::em_mode), c.index);
            dialog().send(platform::msg::key_down, platform::key::enter);
        });
        EXPECT_EQ(run_modes(), 1);
        EXPECT_EQ(first_entry, c.mode == 2 ? "Both" : "Inphase");
        EXPECT_EQ(app->settings.em_mode, c.stored);
    }
}

// Manual's EM-mode list has "Both" first. Entering Manual moves the index up by one; leaving it
// moves back only "Conductivity" (index 2), so Manual's "Inphase" comes back as "Conductivity".
TEST_F(SurveyModeTest, SwitchingToAndFromManualMovesTheEmIndexAndDropsBothDipoles) {
    struct Case {
        int from;
        int stored_before;
        int to;
        const char* shown;
        int stored_after;
    };
    // Example trace for Manual to Auto with stored 1: the index is 1, showing "Inphase" in Manual.
    // Leaving Manual moves back only index 2, so index 1 stays and shows Auto's "Conductivity",
    // stored as 1 + 1 = 2.
    const Case cases[] = {
        {2, 0, 0, "Inphase", 1},      {2, 1, 0, "Conductivity", 2}, {2, 2, 0, "Conductivity", 2},
        {2, 2, 1, "Conductivity", 2}, {0, 1, 2, "Inphase", 1},      {0, 2, 2, "Conductivity", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.from << " to " << c.to << ", EM mode " << c.stored_before);
        make_app(BuildConfig{InstrumentType::Em38});
        app->settings.survey_mode = c.from;
        app->settings.em_mode = c.stored_before;
        // Manual starts with "Both" dipoles (2); the other modes start with "Horizontal" (1).
        app->settings.dipole_mode = c.from == 2 ? 2 : 1;
        std::string em_shown, dipole_shown;
        int dipoles = 0;
        on_next_timer([&] {
            choose_mode(c.to);
            em_shown = selected_text(survey_id::em_mode);
            dipole_shown = selected_text(survey_id::dipole);
            dipoles = platform::item_count(platform::dialog_item(dialog(), survey_id::dipole));
            dialog().send(platform::msg::key_down, platform::key::enter);
        });
        EXPECT_EQ(run_modes(), 1);
        EXPECT_EQ(em_shown, c.shown);
        EXPECT_EQ(app->settings.em_mode, c.stored_after);
        // "Both" dipoles only in Manual: leaving it falls back to "Vertical".
        EXPECT_EQ(dipoles, c.to == 2 ? 3 : 2);
        EXPECT_EQ(dipole_shown, c.from == 2 ? "Vertical" : "Horizontal");
        EXPECT_EQ(app->settings.dipole_mode, c.from == 2 ? 0 : 1);
    }
}

// The EM38-MK2's template has no EM-mode list; an EM mode left in its settings file by hand
// would hide a channel group's labels, and OK puts it back to 0.
TEST_F(SurveySetupTest, WithoutAnEmModeListOkStoresEmModeZero) {
    // The EM38-MK2 survey template has no EM-mode list. The stored EM mode 2 and dipole mode 1 set
    // here show which of the two OK resets and which it keeps.
    make_app(BuildConfig{InstrumentType::Em38Mk2});
    app->settings.em_mode = 2;
    app->settings.dipole_mode = 1;
    bool has_list = true;
    on_next_timer([&] {
        has_list = !platform::dialog_item(dialog(), survey_id::em_mode).is_null();
        dialog().send(platform::msg::key_down, platform::key::enter);
    });
    EXPECT_EQ(run(SetupDialog::Survey), 1);
    EXPECT_FALSE(has_list);
    EXPECT_EQ(app->settings.em_mode, 0);
    EXPECT_EQ(app->settings.dipole_mode, 1);
    // The reset value is also the one written to the file, not only the one held in memory.
    EXPECT_EQ(loaded().em_mode, 0);
}

TEST_F(SurveySetupTest, MatchesItsGoldenPicture) {
    // `picture_of` captures the framebuffer as the dialog opens and then cancels it, so the
    // picture shows the opening state.
    EXPECT_TRUE(matches_golden(picture_of(SetupDialog::Survey), golden_path("survey_setup")));
}

}  // namespace
}  // namespace zel::test

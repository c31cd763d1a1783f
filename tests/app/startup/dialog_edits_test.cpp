/*
 * Drives the setup dialogs of a headless program through their keys with text an operator could
 * type, answers OK, and checks that the settings file written loads back with the values the
 * dialogs' rules give and that a new start in the same root takes it without a beep. An idle poll
 * is installed before each dialog opens; when it finds the dialog shown it makes the edits and
 * presses Enter, so the opener returns only after the file is written. One test runs many
 * single-dialog cases, each in its own root; the other chains five dialogs and compares the
 * changed lines of the file with the defaults.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings.h"
#include "core/settings/settings_file.h"
#include "gps/gps_dialogs/gps_dialog_templates.h"
#include "gps/gps_dialogs/gps_dialogs.h"
#include "instruments/setup_dialogs/setup_templates.h"
#include "platform/ui/dialogs/dialog.h"
#include "program_fixture.h"
#include "tests/instruments/setup_dialogs/operator_edits.h"

namespace zel::test {
namespace {

namespace key = platform::key;
using platform::Window;

// One case: how to open its dialog, the edits made in it, and the checks on the settings loaded
// back from the file.
struct EditCase {
    const char* name;
    std::function<void(HeadlessProgram&)> open;
    std::vector<OperatorEdit> edits;
    std::function<void(const Settings&)> expect;
};

using Opener = std::function<void(HeadlessProgram&)>;

// The idle poll from edits_then_ok must already be set, since the test checks right after this
// returns that the edits were made.
Opener start_screen_key(char letter) {
    return [letter](HeadlessProgram& p) {
        p.press(key::letter(letter));
        p.pump();
    };
}

// The warning mask opens from the logging window only; here it runs over the start screen.
const Opener kWarningMask = [](HeadlessProgram& p) {
    // Opened directly over the main window, since no start-screen key reaches this dialog.
    run_gps_dialog(GpsDialog::WarningMask, p.program->main_window(), p.program->app());
};

// Makes the edits in the next dialog shown, through the keys, then answers OK.
void edits_then_ok(HeadlessProgram& p, const std::vector<OperatorEdit>& edits, bool& done) {
    // The poll keeps references to p, edits and done, so all three must outlive it.
    platform::Screen& screen = p.program->screen();
    p.program->ui().set_idle_poll(
        [&p, &screen, &edits, &done] {
            Window dialog = p.program->ui().find("Dialog");
            // done makes the edits happen only once, for the first shown dialog found; later polls
            // only present the screen and read input.
            if (!done && !dialog.is_null() && dialog.shown()) {
                done = true;
                // The callback reads input and pumps the UI between edits.
                make_edits(dialog, p.display(), edits, [&] {
                    screen.poll_input();
                    p.program->ui().pump();
                });
                // Enter answers OK, which saves the settings file the test then loads.
                p.press(key::enter);
            }
            // Runs on every idle call, dialog or not, so the screen keeps updating and keys keep
            // being read.
            screen.present();
            screen.poll_input();
        },
        5);
}

// Whatever the operator types into the edits, OK writes a settings file that loads back, and
// holds what the dialog's rules make of the text: text that is no number reads 0, so does a
// number beyond the setting's range, and an increment of 0 would stall the stations, so it is 1.
TEST(DialogEdits, AnyTypedTextSavesASettingsFileThatLoadsBack) {
    const std::string long_name = "LINE-NAME-LONGER-THAN-THE-FIELD";
    const std::vector<EditCase> cases = {
        {"survey: not numbers",
         start_screen_key('S'),
         {type_in(survey_id::line_increment, "abc"), type_in(survey_id::start_station, "x1"),
          type_in(survey_id::station_increment, "-")},
         [](const Settings& s) {
             EXPECT_EQ(s.line_increment, 0.0);
             EXPECT_EQ(s.start_station, 0.0);
             // "-" reads as 0, and an increment of 0 becomes 1.
             EXPECT_EQ(s.station_increment[0], 1.0);
         }},
        {"survey: empty",
         start_screen_key('S'),
         {type_in(survey_id::line, ""), type_in(survey_id::line_increment, ""),
          type_in(survey_id::station_increment, "")},
         [](const Settings& s) {
             EXPECT_EQ(s.line_name, "");
             EXPECT_EQ(s.line_increment, 0.0);
             EXPECT_EQ(s.station_increment[0], 1.0);
         }},
        {"survey: negative",
         start_screen_key('S'),
         {type_in(survey_id::line_increment, "-2.5"),
          type_in(survey_id::start_station, "-100"),
          type_in(survey_id::station_increment, "-0.25")},
         [](const Settings& s) {
             EXPECT_EQ(s.line_increment, -2.5);
             EXPECT_EQ(s.start_station, -100.0);
             EXPECT_EQ(s.station_increment[0], -0.25);
         }},
        {"survey: huge",
         start_screen_key('S'),
         {type_in(survey_id::line, long_name),
          type_in(survey_id::line_increment, "1e999"),
          type_in(survey_id::start_station, "123456789012345678"),
          type_in(survey_id::station_increment, "1e39")},
         [&](const Settings& s) {
             EXPECT_EQ(s.line_name, long_name.substr(0, kLineNameMaxLength));
             // 1e999 is beyond a double's range, so it reads 0.
             EXPECT_EQ(s.line_increment, 0.0);
             // Eighteen digits lie within a double's range, so the value is kept.
             EXPECT_EQ(s.start_station, 123456789012345678.0);
             // 1e39 is beyond the setting's range and reads 0, which as an increment becomes 1.
             EXPECT_EQ(s.station_increment[0], 1.0);
         }},
        {"survey: a long line name is cut before a letter it would split",
         start_screen_key('S'),
         {type_in(survey_id::line, "ABCDEFGHIJKLMNOPQRSTUV\u00E9")},
         [](const Settings& s) { EXPECT_EQ(s.line_name, "ABCDEFGHIJKLMNOPQRSTUV"); }},
        {"survey: blanks around and inside the line name",
         start_screen_key('S'),
         {type_in(survey_id::line, " A 1 ")},
         [](const Settings& s) { EXPECT_EQ(s.line_name, " A 1 "); }},
        {"system: offsets",
         start_screen_key('Y'),
         {type_in(system_id::x_offset, "abc"), type_in(system_id::y_offset, "-1e39")},
         [](const Settings& s) {
             // -1e39 is beyond a float's range, so it reads 0 like the text that is no number.
             EXPECT_EQ(s.gps_x_offset, 0.0f);
             EXPECT_EQ(s.gps_y_offset, 0.0f);
         }},
        {"system: negative and huge offsets",
         start_screen_key('Y'),
         {type_in(system_id::x_offset, "-12.5"), type_in(system_id::y_offset, "3e38")},
         [](const Settings& s) {
             EXPECT_EQ(s.gps_x_offset, -12.5f);
             // 3e38 is still within a float's range, so it is kept.
             EXPECT_EQ(s.gps_y_offset, 3e38f);
         }},
        {"GPS port: warning DOP not a number",
         start_screen_key('G'),
         {type_in(warning_id::dop, "high")},
         [](const Settings& s) { EXPECT_EQ(s.max_pdop, 0.0f); }},
        {"GPS port: warning DOP empty",
         start_screen_key('G'),
         {type_in(warning_id::dop, "")},
         [](const Settings& s) { EXPECT_EQ(s.max_pdop, 0.0f); }},
        {"GPS port: warning DOP negative",
         start_screen_key('G'),
         {type_in(warning_id::dop, "-4")},
         [](const Settings& s) { EXPECT_EQ(s.max_pdop, -4.0f); }},
        {"GPS port: warning DOP huge",
         start_screen_key('G'),
         {type_in(warning_id::dop, "1e300")},
         [](const Settings& s) { EXPECT_EQ(s.max_pdop, 0.0f); }},
        {"warning mask: DOP not a number",
         kWarningMask,
         {type_in(warning_id::dop, "?")},
         [](const Settings& s) { EXPECT_EQ(s.max_pdop, 0.0f); }},
        {"warning mask: DOP negative",
         kWarningMask,
         {type_in(warning_id::dop, "-0.5")},
         [](const Settings& s) { EXPECT_EQ(s.max_pdop, -0.5f); }},
        {"warning mask: DOP huge",
         kWarningMask,
         {type_in(warning_id::dop, "99999999999999999999")},
         [](const Settings& s) { EXPECT_EQ(s.max_pdop, 99999999999999999999.0f); }},
    };
    // Each case gets its own root and program, so no file left by an earlier case is loaded;
    // SCOPED_TRACE names the failing case.
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartupRoot root;
        HeadlessProgram p(root.path(), {240, 320});
        // start returns false when it succeeds; on failure the error text is printed.
        ASSERT_FALSE(p.start()) << p.error;
        p.pump();
        bool typed = false;
        edits_then_ok(p, c.edits, typed);
        c.open(p);
        // Fails if the dialog never appeared, so the checks below would otherwise test only the
        // defaults.
        ASSERT_TRUE(typed);

        // Loads into the build's defaults, so a value the file lacks would show up as a default.
        Settings loaded = default_settings(kGrad601Build);
        ASSERT_EQ(p.program->app().settings_file->load(loaded), LoadOutcome::Loaded);
        c.expect(loaded);
        // And the next start takes the file without calling it corrupted.
        p.program.reset();
        HeadlessProgram again(root.path(), {240, 320});
        EXPECT_FALSE(again.start()) << again.error;
        // A start that found the file corrupted would beep, so no beep means it was taken as it
        // is.
        EXPECT_EQ(again.display().beep_count(), 0);
    }
}

// Survey, system, logger and GPS port setup in a row from the start screen, numbers among the
// edits that the dialogs must make something of, then the survey setup once more without a
// change: the next start in the same root takes the file without calling it corrupted, with
// every value as edited.
TEST(DialogEdits, ASequenceOfDialogsSavesAFileTheNextStartLoads) {
    // done is kept per step; steps is not resized after it is built, so the references
    // edits_then_ok holds to a step's edits and done stay valid.
    struct Step {
        char letter;
        std::vector<OperatorEdit> edits;
        bool done = false;
    };
    // The last step presses OK with no edits, to show an unchanged OK writes no different values.
    std::vector<Step> steps = {
        {'S',
         {type_in(survey_id::line, "SEQ-9"), type_in(survey_id::line_increment, "abc"),
          pick(survey_id::sequence, 1), pick(survey_id::direction, 3), type_in(survey_id::start_station, "1e22"),
          type_in(survey_id::station_increment, "0.75")}},
        {'Y',
         {pick(system_id::enabled, 0), pick(system_id::config, 0), type_in(system_id::x_offset, "-2.5"),
          type_in(system_id::y_offset, "1e39")}},
        {'O',
         {pick(logger_id::port, 17), pick(logger_id::units, 1), pick(logger_id::speed_units, 2),
          pick(logger_id::audio, 0), pick(logger_id::pause_key, 2), pick(logger_id::soft_keyboard, 0),
          pick(logger_id::coordinates, 2)}},
        {'G',
         {pick(gps_port_id::enabled, 0), pick(gps_port_id::sentence_type, 8), pick(gps_port_id::rts_units, 1),
          pick(gps_port_id::port, 5), pick(gps_port_id::baud, 3), pick(gps_port_id::parity, 1),
          pick(gps_port_id::data_bits, 0), pick(gps_port_id::stop_bits, 1), pick(gps_port_id::max_display, 1),
          pick(warning_id::warning, 0), pick(warning_id::quality, 8), pick(warning_id::satellites, 9),
          type_in(warning_id::dop, "x")}},
        {'S', {}},
    };
    // Against the defaults the first start writes. Line 51: the survey setup of this build has no
    // rate, so its OK sets one reading a second.
    // clang-format off
    const SettingsLines expected = {
        {2, "0"}, {3, "1"}, {4, "1"}, {5, "2"}, {6, "17"}, {7, "0"}, {8, "2"}, {9, "0"},
        {37, "0"}, {38, "8"}, {39, "5"}, {40, "3"}, {41, "0"}, {42, "1"}, {43, "1"}, {44, "1"},
        {48, "0.750000"}, {51, "1.000000"}, {52, "SEQ-9"}, {53, "0.000000"}, {54, "1"}, {55, "3"},
        {56, "10000000000000000000000.000000"}, {57, "2"},
        {70, "0"}, {71, "8"}, {72, "12"}, {73, "0.000000"}, {74, "-2.500000"}, {76, "0"}, {78, "1"},
    };
    // clang-format on

    StartupRoot root;
    HeadlessProgram p(root.path(), {240, 320});
    ASSERT_FALSE(p.start()) << p.error;
    p.pump();
    const std::string defaults = StartupRoot::contents(root.settings_file());
    // The first start writes a 78-line default file, the base that the changed lines are measured
    // against.
    ASSERT_EQ(crlf_lines(defaults).size(), 78u);
    for (Step& step : steps) {
        SCOPED_TRACE(step.letter);
        edits_then_ok(p, step.edits, step.done);
        start_screen_key(step.letter)(p);
        ASSERT_TRUE(step.done);
    }
    const std::string written = StartupRoot::contents(root.settings_file());
    // Only changed lines are compared, with their new text: for example 0.75 is written as
    // 0.750000 and 1e22 as 10000000000000000000000.000000.
    EXPECT_EQ(changed_lines(defaults, written), expected);
    const Settings edited = p.program->app().settings;
    EXPECT_EQ(edited.line_name, "SEQ-9");
    EXPECT_EQ(edited.gps_sentence_type, 8);

    p.program.reset();
    HeadlessProgram again(root.path(), {240, 320});
    ASSERT_FALSE(again.start()) << again.error;
    EXPECT_EQ(again.display().beep_count(), 0);
    // The whole settings struct is compared, not only the fields checked above.
    EXPECT_EQ(again.program->app().settings, edited);
    // The second start leaves the file as it was, byte for byte.
    EXPECT_EQ(StartupRoot::contents(root.settings_file()), written);
}

}  // namespace
}  // namespace zel::test

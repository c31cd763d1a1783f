/*
 * Drives each entry dialog through ScreenTest's simulated display. Either keys() injects key
 * events before run() opens the modal dialog, or on_next_timer acts once the dialog is up. Each
 * test then checks what ended up in AppState's settings and derived values, in the data file and
 * in the settings file. Every AppState is prepared on a 240x320 screen with the logging layout, so
 * the derived values follow that layout's sizes. run() returns the dialog's own result, which each
 * case states per dialog.
 */
#include "app/commands/entry_dialogs.h"

#include <functional>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "core/run/run_state.h"
#include "display/entry_dialogs/entry_templates.h"
#include "display/layout/logging_layout.h"
#include "platform/files/device_files.h"
#include "platform/ui/dialogs/dialog.h"
#include "tests/platform/ui/controls/screen_fixture.h"
#include "tests/support/golden.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

using namespace platform;

// Keys as the operator presses them: printable characters are typed, and these stand for keys.
constexpr char kBack = '\b';
// Control characters stand for keys that have no printable form; keys() maps each one to its key
// press.
constexpr char kTab = '\t';
constexpr char kEnter = '\n';
constexpr char kEscape = '\x1b';
constexpr char kUp = '\x18';
constexpr char kDown = '\x19';
// Eight backspaces, used before typing into a field that opens holding text.
#define BACK8 "\b\b\b\b\b\b\b\b"

class EntryDialogTest : public testing::ScreenTest {
protected:
    // prepare works on the fixture's own AppState; the typed-values test rebuilds AppState for
    // each row and prepares it again.
    void SetUp() override {
        ScreenTest::SetUp();
        prepare(*app);
    }

    // Gives the state what the dialogs read: the measured screen, the logging layout, settings
    // derived for that layout's sizes, and a settings file at the root of the test directory.
    void prepare(AppState& state) {
        state.screen = measure_screen({240, 320});
        state.display.layout = logging_layout(state.screen);
        state.derived = derive_settings(state.settings, layout_sizes(state.display.layout));
        state.settings_file.emplace(state.build, files, StorageLocation::Root);
    }

    // The events are injected before run() is called, so the modal dialog receives them as it
    // runs.
    void keys(std::string_view script) {
        for (char c : script) {
            switch (c) {
            case kBack:  // Backspace edits as a character, as a keyboard delivers it
                display.inject(DisplayEvent::key_down(key::back));
                display.inject(DisplayEvent::typed(U'\b'));
                display.inject(DisplayEvent::key_up(key::back));
                break;
            case kTab: press(key::tab); break;
            case kEnter: press(key::enter); break;
            case kEscape: press(key::escape); break;
            case kUp: press(key::up); break;
            case kDown: press(key::down); break;
            // Any other character is typed as text into the focused field.
            default: type(std::string_view(&c, 1)); break;
            }
        }
    }

    // Runs the dialog modally over the fixture's host and returns its result.
    int run(EntryDialog dialog) { return run_entry_dialog(dialog, host, *app); }
    // The open dialog's window; null once it has closed.
    Window dialog() { return ui.find("Dialog"); }

    // The data file's records written so far.
    std::string data_file() { return test::file_bytes(root / "T.601"); }
    // Fails the test at once if the append open fails, since later checks read the records the
    // dialogs write.
    void open_data_file() { ASSERT_TRUE(app->data_file.open_for_append(root / "T.601")); }
    // Empty while nothing has been saved, which the Escape test relies on.
    std::string settings_file() { return test::file_bytes(root / "BRUINI" / "Z601CX.INI"); }

    test::TempDir root;
    DeviceFiles files{root.path()};
    // Built for the GRAD601 with the fixture's clock, whose tick stamps the data records.
    std::unique_ptr<AppState> app = std::make_unique<AppState>(kGrad601Build, clock);
};

// What the operator types into each dialog, and what the system keeps of it.
struct TypedCase {
    const char* name;
    EntryDialog dialog;
    const char* script;
    int result;
    // Run on the state after the dialog has closed.
    std::function<void(const AppState&)> check;
};

TEST_F(EntryDialogTest, TypedValuesAreValidatedAndStored) {
    const TypedCase cases[] = {
        {"profile maximum below minimum", EntryDialog::ProfileScale, BACK8 "50\t" BACK8 "20\n", 1,
         [](const AppState& a) {
             // A maximum of 20, below the minimum of 50, is replaced by the minimum plus 100.
             EXPECT_EQ(a.settings.profile_min, 50.0f);
             EXPECT_EQ(a.settings.profile_max, 150.0f);
             // The derived group scale is recomputed from the limits as stored.
             EXPECT_EQ(a.derived.group1, channel_group_scale(50.0f, 150.0f, layout_sizes(a.display.layout)));
         }},
        {"profile limits not numbers", EntryDialog::ProfileScale, BACK8 "x\t" BACK8 "-\n", 1,
         [](const AppState& a) {
             // Entries that read as no number leave limits of 0 and 100.
             EXPECT_EQ(a.settings.profile_min, 0.0f);
             EXPECT_EQ(a.settings.profile_max, 100.0f);
         }},
        {"speed maximum", EntryDialog::SpeedBarScale, BACK8 "25\n", 1,
         [](const AppState& a) {
             EXPECT_EQ(a.settings.speed_max, 25.0f);
             // The speed bar scale is the profile width in pixels divided by the maximum speed.
             EXPECT_EQ(a.derived.speed_bar_scale, static_cast<float>(a.display.layout.profile.width) / 25.0f);
         }},
        {"speed maximum equal to the minimum", EntryDialog::SpeedBarScale, BACK8 "0\n", 1,
         [](const AppState& a) {
             // A maximum of 0, equal to the minimum, is refused and 10 is kept, in the settings
             // and in the derived scale alike.
             EXPECT_EQ(a.settings.speed_max, 10.0f);
             EXPECT_EQ(a.derived.speed_bar_scale, static_cast<float>(a.display.layout.profile.width) / 10.0f);
         }},
        {"speed maximum huge", EntryDialog::SpeedBarScale, BACK8 "1e99\n", 1,
         [](const AppState& a) { EXPECT_EQ(a.settings.speed_max, 10.0f); }},
        {"map scale and grid", EntryDialog::MapScale, "0\t" BACK8 "2\n", 1,
         [](const AppState& a) {
             // A typed scale of 0 ends up as 100.
             EXPECT_EQ(a.settings.map_scale, 100);
             EXPECT_EQ(a.settings.grid_interval, 5.0f);  // 2 would show 50 lines
             EXPECT_EQ(a.map.zoom.pixels_per_unit, static_cast<double>(228.0f / 100.0f));
         }},
        {"map scale cleared", EntryDialog::MapScale, BACK8 "x\n", 1,
         [](const AppState& a) { EXPECT_EQ(a.settings.map_scale, 1); }},
        {"new station", EntryDialog::NewStation, "12.5\n", 0,
         [](const AppState& a) {
             // The typed station becomes current and the started flag set at row start is cleared;
             // this dialog returns 0 even on Enter.
             EXPECT_EQ(a.derived.current_station, 12.5);
             EXPECT_FALSE(a.counters.station_started);
         }},
        {"new station not a number", EntryDialog::NewStation, "abc\n", 0,
         [](const AppState& a) { EXPECT_EQ(a.derived.current_station, 0.0); }},
        {"new line as proposed", EntryDialog::NewLine, "\n", 1,
         [](const AppState& a) {
             // Accepting the proposal gives the next line name and starts at the station reached,
             // 120. The increment and direction are reversed for the walk back, and the sequence
             // is 0.
             EXPECT_EQ(a.settings.line_name, "1.00");
             EXPECT_EQ(a.settings.start_station, 120.0);
             EXPECT_EQ(a.derived.current_station, 120.0);
             EXPECT_EQ(a.derived.station_increment, -1.0);
             EXPECT_EQ(a.settings.direction, 1);
             EXPECT_EQ(a.settings.sequence, 0);
         }},
        {"new line one way, own name", EntryDialog::NewLine, BACK8 "L7\t" BACK8 "2\t\x19\n", 1,
         [](const AppState& a) {
             // The script renames the line L7, sets the line increment to 2, then presses Down in
             // the next field, which picks sequence 1.
             EXPECT_EQ(a.settings.line_name, "L7");
             EXPECT_EQ(a.settings.line_increment, 2.0);
             EXPECT_EQ(a.settings.sequence, 1);
             EXPECT_EQ(a.settings.start_station, 10.0);  // one way: the stored start again
             EXPECT_EQ(a.derived.station_increment, 1.0);
             EXPECT_EQ(a.settings.direction, 2);
         }},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh state for each row, so nothing one row stores reaches the next.
        app = std::make_unique<AppState>(kGrad601Build, clock);
        prepare(*app);
        // A line walked north from station 10 that ended at 120.
        app->settings.start_station = 10.0;
        app->settings.direction = 2;
        app->derived.current_station = 120.0;
        app->counters.station_started = true;
        keys(c.script);
        EXPECT_EQ(run(c.dialog), c.result);
        c.check(*app);
        // Each dialog must have closed by the end of its row.
        EXPECT_TRUE(dialog().is_null());
    }
}

// on_next_timer runs once the dialog is shown: it records the focused control's id, then sends
// Escape to close the dialog.
TEST_F(EntryDialogTest, EachDialogOpensWithTheFocusInTheFieldTheOperatorFills) {
    const std::pair<EntryDialog, int> cases[] = {
        {EntryDialog::Comment, entry_id::comment},         {EntryDialog::MapScale, entry_id::map_scale},
        {EntryDialog::ProfileScale, entry_id::group1_min}, {EntryDialog::SpeedBarScale, entry_id::speed_max},
        {EntryDialog::NewStation, entry_id::new_station},  {EntryDialog::NewLine, entry_id::new_line},
    };
    for (auto [which, field] : cases) {
        SCOPED_TRACE(field);
        int focused = 0;
        on_next_timer([&] {
            focused = ui.focus().control_id();
            dialog().send(msg::key_down, key::escape);
        });
        // Escape gives 0 from each dialog here; the comment field is empty, so even the comment
        // dialog returns 0.
        EXPECT_EQ(run(which), 0);
        EXPECT_EQ(focused, field);
    }
}

// The same keys, a value typed and then Escape, go to every dialog in turn. The comment, now
// holding text, returns 2, and the rest return 0.
TEST_F(EntryDialogTest, EscapeStoresNothingAndWritesNoFile) {
    open_data_file();
    const Settings before = app->settings;
    const DerivedSettings derived_before = app->derived;
    for (EntryDialog which : {EntryDialog::Comment, EntryDialog::MapScale, EntryDialog::ProfileScale,
                              EntryDialog::SpeedBarScale, EntryDialog::NewStation, EntryDialog::NewLine}) {
        SCOPED_TRACE(static_cast<int>(which));
        keys(BACK8 "77\t" BACK8 "1\x1b");
        EXPECT_EQ(run(which), which == EntryDialog::Comment ? 2 : 0);
    }
    // Nothing stored, nothing derived changed, no data record and no settings file.
    EXPECT_EQ(app->settings, before);
    EXPECT_EQ(app->derived, derived_before);
    EXPECT_EQ(data_file(), "");
    EXPECT_EQ(settings_file(), "");

    // An empty comment cancelled is no cancelled comment.
    keys("\x1b");
    // With nothing typed, Escape on the comment dialog returns 0 rather than 2.
    EXPECT_EQ(run(EntryDialog::Comment), 0);
}

// Only 11 of the 15 letters are kept, after the record's C. The record is 27 bytes, with the tick
// right-aligned in the ten columns from offset 16.
TEST_F(EntryDialogTest, ACommentIsWrittenWithItsFirstElevenCharacters) {
    open_data_file();
    clock.set_tick(4321);
    keys("ABCDEFGHIJKLMNO\n");
    EXPECT_EQ(run(EntryDialog::Comment), 1);
    std::string file = data_file();
    ASSERT_EQ(file.size(), 27u);
    EXPECT_EQ(file.substr(0, 12), "CABCDEFGHIJK");
    EXPECT_EQ(file.substr(16, 10), "      4321");
}

// Two 27-byte records: an S record holding the station as typed, then a time record starting with
// '*'. Both carry tick 777 at the same offset.
TEST_F(EntryDialogTest, ANewStationWritesAStationAndATimeRecord) {
    open_data_file();
    clock.set_tick(777);
    keys("-2.25\n");
    run(EntryDialog::NewStation);
    std::string file = data_file();
    ASSERT_EQ(file.size(), 2 * 27u);
    EXPECT_EQ(file[0], 'S');
    EXPECT_NE(file.substr(0, 27).find("-2.25"), std::string::npos);
    EXPECT_EQ(file.substr(16, 10), "       777");
    EXPECT_EQ(file.substr(27, 13), "*09:30:00.777");  // the clock's local time at that tick
    EXPECT_EQ(file.substr(27 + 16, 10), "       777");
}

TEST_F(EntryDialogTest, TheMapIntervalIsCorrectedWhileTyping) {
    std::string interval_shown;
    on_next_timer([&] {
        Window interval = dialog_item(dialog(), entry_id::grid_interval);
        // Characters go straight to the interval control: four backspaces, then 0.1.
        for (char c : std::string_view("\b\b\b\b0.1")) interval.send(msg::character, static_cast<WParam>(c));
        interval_shown = interval.text();
        dialog().send(msg::key_down, key::enter);
    });
    EXPECT_EQ(run(EntryDialog::MapScale), 1);
    // The field shows 0.50 before Enter, so the value is corrected while typing rather than only
    // on close; the map scale is left at 10.
    EXPECT_EQ(interval_shown, "0.50");
    EXPECT_EQ(app->settings.grid_interval, 0.5f);
    EXPECT_EQ(app->settings.map_scale, 10);
}

TEST_F(EntryDialogTest, TheNewLineProposalFollowsTheSequence) {
    app->settings.line_name = "4";
    app->settings.start_station = 10.0;
    app->settings.direction = 2;  // North
    app->derived.current_station = 120.0;
    struct Shown {
        std::string line, start, increment;
        int direction = -1;
    };
    Shown alternate, one_way;
    auto read = [&](Shown& s) {
        s.line = dialog_text(dialog(), entry_id::new_line);
        s.start = dialog_text(dialog(), entry_id::line_start_station);
        s.increment = dialog_text(dialog(), entry_id::station_increment);
        s.direction = selection(dialog_item(dialog(), entry_id::direction));
    };
    on_next_timer([&] {
        read(alternate);
        Window sequence = dialog_item(dialog(), entry_id::sequence);
        sequence.focus();
        sequence.send(msg::key_down, 0x28);  // Down: "One Way"
        read(one_way);
        dialog().send(msg::key_down, key::escape);
    });
    EXPECT_EQ(run(EntryDialog::NewLine), 0);
    EXPECT_EQ(alternate.line, "5.00");
    EXPECT_EQ(alternate.start, "120.000");
    EXPECT_EQ(alternate.increment, "-1.000");
    EXPECT_EQ(alternate.direction, 1);  // South
    EXPECT_EQ(one_way.start, "10.000");
    EXPECT_EQ(one_way.increment, "1.000");
    EXPECT_EQ(one_way.direction, 2);
}

// The second speed entry of 0 is refused, so the file holds 7.5 from the third; loading the file
// over default settings gives back each saved value.
TEST_F(EntryDialogTest, ScaleChangesAreSavedToASettingsFileThatLoadsBack) {
    keys(BACK8 "-300\t" BACK8 "700\n");
    run(EntryDialog::ProfileScale);
    keys(BACK8 "0\n");  // refused: the file must stay loadable
    run(EntryDialog::SpeedBarScale);
    keys(BACK8 "7.5\n");
    run(EntryDialog::SpeedBarScale);
    Settings loaded = default_settings(kGrad601Build);
    ASSERT_EQ(app->settings_file->load(loaded), LoadOutcome::Loaded);
    EXPECT_EQ(loaded.profile_min, -300.0f);
    EXPECT_EQ(loaded.profile_max, 700.0f);
    EXPECT_EQ(loaded.speed_max, 7.5f);
}

// An EM31 build uses the two-group template. The second group's limits of -12000 and 12000 are
// clamped to -9000 and 9000, and the settings file holds the clamped values.
TEST_F(EntryDialogTest, TheEmFamilyScalesTwoGroupsAndClampsTheSecond) {
    app = std::make_unique<AppState>(BuildConfig{InstrumentType::Em31}, clock);
    prepare(*app);
    EXPECT_EQ(&entry_dialog_template(EntryDialog::ProfileScale, *app), &kGetNewProfileScale31);
    keys(BACK8 "10\t" BACK8 "90\t" BACK8 "-12000\t" BACK8 "12000\n");
    EXPECT_EQ(run(EntryDialog::ProfileScale), 1);
    EXPECT_EQ(app->settings.profile_min, 10.0f);
    EXPECT_EQ(app->settings.profile_max, 90.0f);
    EXPECT_EQ(app->settings.profile2_min, -9000.0f);
    EXPECT_EQ(app->settings.profile2_max, 9000.0f);
    EXPECT_EQ(app->derived.group2, channel_group_scale(-9000.0f, 9000.0f, layout_sizes(app->display.layout)));
    Settings loaded = default_settings(app->build);
    EXPECT_EQ(app->settings_file->load(loaded), LoadOutcome::Loaded);
    EXPECT_EQ(loaded.profile2_max, 9000.0f);
}

// The template chosen depends on the screen: 240x320 gets kGetNewLine, 320x240 the two-column
// kGetNewLineHor.
TEST_F(EntryDialogTest, LandscapeScreensGetTheTwoColumnNewLine) {
    EXPECT_EQ(&entry_dialog_template(EntryDialog::NewLine, *app), &kGetNewLine);
    app->screen = measure_screen({320, 240});
    EXPECT_EQ(&entry_dialog_template(EntryDialog::NewLine, *app), &kGetNewLineHor);
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

// Each dialog as it opens over a white screen on 240x320, filled from the default settings.
TEST_F(EntryDialogTest, EachDialogMatchesItsGoldenPicture) {
    const std::pair<EntryDialog, const char*> cases[] = {
        {EntryDialog::Comment, "comment"},          {EntryDialog::MapScale, "map_scale"},
        {EntryDialog::ProfileScale, "profile_scale"}, {EntryDialog::SpeedBarScale, "speed_scale"},
        {EntryDialog::NewStation, "new_station"},   {EntryDialog::NewLine, "new_line"},
    };
    // Each picture is taken from the framebuffer on the first timer after the dialog opens, once
    // the screen is pumped; the dialog is then ended with result 0.
    for (auto [which, name] : cases) {
        SCOPED_TRACE(name);
        Bitmap picture;
        on_next_timer([&] {
            screen->pump();
            picture = screen->framebuffer();
            end_dialog(dialog(), 0);
        });
        run(which);
        // The golden PNGs are found under the source tree through ZEL_SOURCE_DIR, by the name of
        // each row.
        EXPECT_TRUE(test::matches_golden(
            picture, std::string(ZEL_SOURCE_DIR "/tests/app/commands/golden/") + name + ".png"));
    }
}

}  // namespace
}  // namespace zel

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/commands/command_decoding.h"
#include "app/commands/logging_commands.h"
#include "app/commands/run_mode_actions.h"
#include "app/options/map_options_window.h"
#include "app/options/profile_options_window.h"
#include "app/run_control/instrument_start.h"
#include "app/run_control/run_end.h"
#include "core/run/run_state.h"
#include "logging_fixture.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/keys.h"

namespace zel {
namespace {

namespace key = platform::key;
using test::LoggingRunTest;

std::string file_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr std::size_t kRecordLength = 27;

// The records of one kind: `width` characters after the kind letter, trailing blanks cut, in
// file order.
std::vector<std::string> records_of(const std::string& bytes, char kind, std::size_t width = kRecordLength - 1) {
    EXPECT_EQ(bytes.size() % kRecordLength, 0u);
    std::vector<std::string> texts;
    for (std::size_t at = 0; at + kRecordLength <= bytes.size(); at += kRecordLength) {
        if (bytes[at] != kind) continue;
        std::string text = bytes.substr(at + 1, width);
        text.erase(text.find_last_not_of(" \r\n") + 1);
        texts.push_back(text);
    }
    return texts;
}

// The texts of the event records, without their ticks.
std::vector<std::string> events(const std::string& bytes) { return records_of(bytes, 'X', 11); }

// The name edit of the file dialogs.
constexpr int kFileNameEditId = 1104;

class LoggingCommandsTest : public LoggingRunTest {
protected:
    // "&File" with the proposed name accepted.
    void create_file() { keys({'F', key::enter}); }
    std::filesystem::path data_file() const { return data_folder() / "121109A.601"; }
};

TEST_F(LoggingCommandsTest, FileGoPauseGoRecordsEveryStepAndSwapsTheButtons) {
    AppState& a = app();
    a.settings.pause_key = 0;
    a.display.view.mode = ViewMode::Profile;

    create_file();
    ASSERT_EQ(a.run_status.state, RunState::StandBy);
    ASSERT_TRUE(std::filesystem::exists(data_file()));
    EXPECT_FALSE(a.display.view.monitor_row[0].visible());
    EXPECT_TRUE(a.display.view.standby_row[0].visible());
    EXPECT_TRUE(pushed(a.display.view.standby_row[0]));

    program.clock.advance(500);
    keys({'G'});
    EXPECT_EQ(a.run_status.state, RunState::Logging);
    EXPECT_EQ(a.gps.logging_start_tick, program.clock.tick());
    EXPECT_TRUE(a.display.view.pause.visible());
    EXPECT_TRUE(pushed(a.display.view.pause));
    EXPECT_FALSE(a.display.view.standby_row[0].visible());

    keys({'Z'});  // any key pauses
    EXPECT_EQ(a.run_status.state, RunState::StandBy);
    EXPECT_FALSE(a.display.view.pause.visible());
    EXPECT_TRUE(a.display.view.standby_row[0].visible());
    EXPECT_TRUE(pushed(a.display.view.standby_row[0]));
    // What was written before the pause is in the file for any other reader.
    EXPECT_EQ(events(file_bytes(data_file())), (std::vector<std::string>{"$STARTED0", "$PAUSED"}));

    a.display.view.mode = ViewMode::Map;
    keys({'g'});
    EXPECT_EQ(a.run_status.state, RunState::Logging);
    a.data_file.close();
    const std::string bytes = file_bytes(data_file());
    EXPECT_EQ(events(bytes), (std::vector<std::string>{"$STARTED0", "$PAUSED", "$STARTED1"}));
}

TEST_F(LoggingCommandsTest, PauseKeySettingDecidesAndThePauseButtonAlwaysPauses) {
    AppState& a = app();
    a.settings.pause_key = 3;  // "<S>"
    create_file();
    keys({'G'});
    ASSERT_EQ(a.run_status.state, RunState::Logging);
    keys({'S'});
    EXPECT_EQ(a.run_status.state, RunState::Logging);
    keys({'P'});
    EXPECT_EQ(a.run_status.state, RunState::StandBy);

    keys({'G'});
    ASSERT_EQ(a.run_status.state, RunState::Logging);
    tap(a.display.view.pause);
    EXPECT_EQ(a.run_status.state, RunState::StandBy);
}

TEST_F(LoggingCommandsTest, SelectionWrapsAroundTheStandByRow) {
    AppState& a = app();
    create_file();
    keys({key::left});
    EXPECT_EQ(a.display.view.selection, 3);
    EXPECT_TRUE(pushed(a.display.view.standby_row[3]));
    EXPECT_FALSE(pushed(a.display.view.standby_row[0]));
    keys({key::tab});
    EXPECT_EQ(a.display.view.selection, 0);
    EXPECT_TRUE(pushed(a.display.view.standby_row[0]));
    EXPECT_FALSE(pushed(a.display.view.standby_row[3]));
    keys({key::enter});  // Enter runs the selected "&Go"
    EXPECT_EQ(a.run_status.state, RunState::Logging);
}

TEST_F(LoggingCommandsTest, ACancelledFileDialogStaysInMonitor) {
    keys({'F', key::escape});
    EXPECT_EQ(app().run_status.state, RunState::Monitor);
    EXPECT_FALSE(app().data_file.is_open());
    EXPECT_TRUE(app().display.view.monitor_row[0].visible());
}

TEST_F(LoggingCommandsTest, ANameTakenIsRefusedAndLeftUntouchedUntilAFreeOneIsGiven) {
    std::filesystem::create_directories(data_folder());
    std::ofstream(data_folder() / "TAKEN.601", std::ios::binary) << "earlier run";
    std::string refusal;
    // In the file dialog: type the taken name over the proposal. In the refusal: note it and
    // close it. In the dialog shown again: accept its fresh proposal.
    when_dialog("Create Data File", [&](platform::Window dialog) {
        platform::dialog_item(dialog, kFileNameEditId).set_text("TAKEN");
        dialog.send(platform::msg::key_down, key::enter);
        when_dialog("WARNING", [&](platform::Window box) {
            refusal = dialog_texts("WARNING");
            box.send(platform::msg::key_down, key::enter);
            when_dialog("Create Data File",
                        [&](platform::Window again) { again.send(platform::msg::key_down, key::enter); });
        });
    });
    keys({'F'});

    EXPECT_EQ(refusal, "WARNING The file already exisits. Please enter another name OK");
    EXPECT_EQ(file_bytes(data_folder() / "TAKEN.601"), "earlier run");
    EXPECT_EQ(app().run_status.state, RunState::StandBy);
    EXPECT_TRUE(std::filesystem::exists(data_file()));
}

TEST_F(LoggingCommandsTest, QuickLineAskedAndAnsweredYesStartsTheNextLineInFileAndSettings) {
    AppState& a = app();
    a.settings.line_name = "12";
    a.settings.line_increment = 1.0;
    create_file();
    ASSERT_EQ(a.run_status.state, RunState::StandBy);

    std::string question;
    when_dialog("Quick Line", [&](platform::Window box) {
        question = dialog_texts("Quick Line");
        box.send(platform::msg::key_down, 'Y');
    });
    keys({'Q'});
    EXPECT_EQ(question, "Quick Line Proposed Line: 13.00 &Yes &No");
    EXPECT_EQ(a.settings.line_name, "13.00");
    EXPECT_EQ(a.run_status.state, RunState::StandBy);
    EXPECT_EQ(records_of(file_bytes(data_file()), 'L'), (std::vector<std::string>{"12", "13.00"}));
    EXPECT_NE(file_bytes(root.settings_file()).find("13.00"), std::string::npos);

    when_dialog("Quick Line", [&](platform::Window box) { box.send(platform::msg::key_down, 'N'); });
    keys({'q'});
    EXPECT_EQ(a.settings.line_name, "13.00");
    EXPECT_EQ(records_of(file_bytes(data_file()), 'L').size(), 2u);
}

TEST_F(LoggingCommandsTest, ExitLeavesTheRunFromEveryState) {
    AppState& a = app();
    // With a data file open the run end asks first; the answer here is Yes.
    const auto confirm_exit = [&] {
        when_dialog("Confirm Exit", [](platform::Window box) { box.send(platform::msg::key_down, 'Y'); }, 50, false);
    };
    keys({'X'});
    EXPECT_FALSE(a.display.view.logging.visible());

    enter_monitor();
    create_file();
    ASSERT_EQ(a.run_status.state, RunState::StandBy);
    confirm_exit();
    keys({'x'});
    EXPECT_FALSE(a.display.view.logging.visible());

    enter_monitor();
    std::filesystem::remove(data_file());
    create_file();
    keys({'G'});
    ASSERT_EQ(a.run_status.state, RunState::Logging);
    // With the "<S>" pause key a click at the row's "E&xit" position is no pause key.
    a.settings.pause_key = 3;
    confirm_exit();
    a.display.view.logging.send(platform::msg::command,
                                platform::make_wparam(kFirstLoggingButtonId + 2, platform::notify::clicked));
    pump();
    EXPECT_FALSE(a.display.view.logging.visible());
}

// Where a command needs a part this version lacks (a null request, which no instrument reader
// takes yet), the operator is told so and the run goes on untouched.
TEST_F(LoggingCommandsTest, CommandsWithoutTheirViewsSaySoAndLeaveTheRunAsItWas) {
    AppState& a = app();
    a.settings.gps_enabled = 1;
    a.settings.instrument_enabled = 1;
    struct Case {
        RunState state;
        platform::WParam input;  // a key, or with `menu` a menu item
        bool menu;
        ViewMode view = ViewMode::Profile;
    };
    const Case cases[] = {
        {RunState::Monitor, 77, true},  // null, in no menu
    };
    a.settings.pause_key = 0;
    create_file();
    keys({'G'});
    keys({' '});  // back to Stand By with the file holding a pause
    ASSERT_EQ(a.run_status.state, RunState::StandBy);
    const std::string bytes = file_bytes(data_file());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << " input " << c.input);
        a.run_status.state = c.state;
        a.display.view.mode = c.view;
        std::string told;
        when_dialog(kNotAvailableYetCaption, [&](platform::Window box) {
            told = dialog_texts(kNotAvailableYetCaption);
            box.send(platform::msg::key_down, key::enter);
        });
        if (c.menu)
            a.display.view.logging.post(
                platform::msg::command,
                platform::make_wparam(static_cast<std::uint16_t>(c.input), platform::notify::clicked));
        else press(static_cast<platform::KeyCode>(c.input));
        pump();
        EXPECT_EQ(told, std::string(kNotAvailableYetCaption) + " " + kNotAvailableYetText + " OK");
        EXPECT_EQ(a.run_status.state, c.state);
        EXPECT_TRUE(a.display.view.map_update);
        EXPECT_EQ(ui().focus(), a.display.view.logging);
        EXPECT_EQ(file_bytes(data_file()), bytes);
    }
}

TEST_F(LoggingCommandsTest, WithoutGpsTheMapCommandsOnlyRepaint) {
    AppState& a = app();
    a.settings.gps_enabled = 0;
    for (platform::KeyCode k : {'T', 'E', 'I'}) {
        SCOPED_TRACE(static_cast<char>(k));
        bool told = false;
        when_dialog(kNotAvailableYetCaption, [&](platform::Window box) {
            told = true;
            box.send(platform::msg::key_down, key::enter);
        }, 5, false);
        keys({k});
        EXPECT_FALSE(told);
        EXPECT_TRUE(a.display.view.map_update);
        EXPECT_EQ(a.run_status.state, RunState::Monitor);
    }
}

// "&Menu" shows the state's popup with its top-right corner at x 180; the chosen item runs as
// its command, and a dismissed menu hands the screen back as a closed dialog does.
TEST_F(LoggingCommandsTest, MenuPopsUpByStateAndRunsTheChosenItem) {
    AppState& a = app();
    a.settings.pause_key = 3;  // "<S>": in Logging a click on "&Menu" is no pause key
    a.settings.gps_enabled = 1;
    a.settings.instrument_enabled = 1;
    struct Case {
        RunState state;
        PositionFileKind shown;
        int top;
    };
    const Case cases[] = {
        {RunState::StandBy, PositionFileKind::None, 5},
        {RunState::Logging, PositionFileKind::None, 5},
        {RunState::StandBy, PositionFileKind::External, 10},
        {RunState::Monitor, PositionFileKind::None, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.state) << " " << static_cast<int>(c.shown));
        a.run_status.state = c.state;
        a.map.position_file = c.shown;
        platform::Rect at{};
        bool map_frozen = false;
        on_next_timer([&] {
            const platform::Window popup = ui().find("PopupMenu");
            ASSERT_FALSE(popup.is_null());
            at = popup.screen_rect();
            map_frozen = !a.display.view.map_update;
            popup.send(platform::msg::key_down, 'T');  // "&Toggle View"
        });
        a.display.view.mode = ViewMode::Profile;
        // The "&Menu" button's click, which counts in every state.
        a.display.view.logging.send(platform::msg::command,
                                    platform::make_wparam(kFirstLoggingButtonId + 3, platform::notify::clicked));
        pump();
        EXPECT_EQ(at.right, 180);
        EXPECT_EQ(at.top, c.top);
        EXPECT_TRUE(map_frozen);
        EXPECT_EQ(a.display.view.mode, ViewMode::Map);
        EXPECT_TRUE(a.display.view.map_update);
        EXPECT_EQ(a.run_status.state, c.state);
    }

    a.run_status.state = RunState::StandBy;
    a.display.view.map_update = true;
    on_next_timer([&] { ui().find("PopupMenu").send(platform::msg::key_down, key::escape); });
    keys({'M'});
    EXPECT_TRUE(ui().find("PopupMenu").is_null());
    EXPECT_TRUE(a.display.view.map_update);
    EXPECT_EQ(ui().focus(), a.display.view.logging);
}

// A cancelled entry dialog changes neither the settings nor the data file, and the screen comes
// back to the logging window with the map free to draw.
TEST_F(LoggingCommandsTest, CancelledEntryDialogsChangeNothing) {
    AppState& a = app();
    a.settings.pause_key = 0;
    create_file();
    ASSERT_EQ(a.run_status.state, RunState::StandBy);
    const std::string settings_before = file_bytes(root.settings_file());
    const std::string file_before = file_bytes(data_file());
    const Settings settings = a.settings;
    // "New &Line", "&New Station", "&Comment", "&Scale Map", "Scale &Profile", "Speed &Bar".
    for (platform::KeyCode k : {'L', 'N', 'C', 'S', 'P', 'B'}) {
        SCOPED_TRACE(static_cast<char>(k));
        cancel_dialogs();
        keys({k});
        EXPECT_EQ(a.run_status.state, RunState::StandBy);
        EXPECT_TRUE(a.display.view.map_update);
        EXPECT_EQ(ui().focus(), a.display.view.logging);
        EXPECT_EQ(a.settings.line_name, settings.line_name);
        EXPECT_EQ(a.settings.start_station, settings.start_station);
        EXPECT_EQ(file_bytes(root.settings_file()), settings_before);
        EXPECT_EQ(file_bytes(data_file()), file_before);
    }
}

// "GPS &Warning" (its key W, or the menu item) and "&Coordinates" open their GPS dialogs in every
// state; a cancelled one leaves the settings and the run as they were.
TEST_F(LoggingCommandsTest, GpsWarningAndCoordinatesOpenTheirDialogs) {
    AppState& a = app();
    a.settings.gps_enabled = 1;
    a.settings.pause_key = 0;
    create_file();
    const std::string settings_before = file_bytes(root.settings_file());
    struct Case {
        RunState state;
        platform::WParam input;
        bool menu;
        const char* caption;
    };
    const Case cases[] = {
        {RunState::StandBy, 'W', false, "GPS Warning Mask"},
        {RunState::Monitor, 88, true, "GPS Warning Mask"},
        {RunState::Logging, 64, true, "Display Coordinates"},
        {RunState::Monitor, 89, true, "Display Coordinates"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        a.run_status.state = c.state;
        bool opened = false;
        when_dialog(c.caption, [&](platform::Window dialog) {
            opened = true;
            dialog.send(platform::msg::key_down, key::escape);
        });
        if (c.menu)
            a.display.view.logging.post(
                platform::msg::command,
                platform::make_wparam(static_cast<std::uint16_t>(c.input), platform::notify::clicked));
        else press(static_cast<platform::KeyCode>(c.input));
        pump();
        EXPECT_TRUE(opened);
        EXPECT_EQ(a.run_status.state, c.state);
        EXPECT_TRUE(a.display.view.map_update);
        EXPECT_EQ(ui().focus(), a.display.view.logging);
        EXPECT_EQ(file_bytes(root.settings_file()), settings_before);
    }
}

// "M&ap" and "P&rofile" open the display-options windows over the logging window; their Cancel
// (C) gives the screen and the keys back with the run as it was.
TEST_F(LoggingCommandsTest, DisplayOptionsOpenOverTheLoggingWindowAndCancelReturnsToIt) {
    AppState& a = app();
    a.settings.pause_key = 0;
    create_file();
    const std::string settings_before = file_bytes(root.settings_file());
    struct Case {
        RunState state;
        platform::WParam input;
        bool menu;
        const char* class_name;
    };
    const Case cases[] = {
        {RunState::StandBy, 'A', false, kMapOptionsClassName},
        {RunState::Logging, 57, true, kMapOptionsClassName},
        {RunState::StandBy, 'R', false, kProfileOptionsClassName},
        {RunState::Monitor, 84, true, kProfileOptionsClassName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.class_name);
        a.run_status.state = c.state;
        if (c.menu)
            a.display.view.logging.post(
                platform::msg::command,
                platform::make_wparam(static_cast<std::uint16_t>(c.input), platform::notify::clicked));
        else press(static_cast<platform::KeyCode>(c.input));
        pump();
        const platform::Window options = ui().find(c.class_name);
        ASSERT_FALSE(options.is_null());
        EXPECT_TRUE(options.shown());
        EXPECT_TRUE(options.has_focus());
        press('C');
        pump();
        EXPECT_TRUE(a.display.view.logging.visible());
        EXPECT_EQ(ui().focus(), a.display.view.logging);
        EXPECT_EQ(a.run_status.state, c.state);
        EXPECT_EQ(file_bytes(root.settings_file()), settings_before);
    }
}

// In Stand By F asks the reading handler for a marker, and only while none is pending.
TEST_F(LoggingCommandsTest, FInStandByRequestsAMarkerOnce) {
    AppState& a = app();
    create_file();
    ASSERT_EQ(a.run_status.state, RunState::StandBy);
    cancel_dialogs();
    keys({'f'});
    EXPECT_EQ(a.flags.marker_request, kMarkerRequested);
    EXPECT_EQ(a.run_status.state, RunState::StandBy);

    a.flags.marker_request = 2;  // counting down: a second F does not restart it
    keys({'F'});
    EXPECT_EQ(a.flags.marker_request, 2);
}

// A survey mode whose handshake no instrument of this version answers keeps the run in Stand By.
TEST_F(LoggingCommandsTest, GoInTheWheelModeSaysItIsNotAvailableAndStaysInStandBy) {
    AppState& a = app();
    a.settings.instrument_enabled = 1;
    a.settings.survey_mode = 1;  // Wheel
    create_file();
    ASSERT_EQ(a.run_status.state, RunState::StandBy);
    const std::string before = file_bytes(data_file());
    std::string told;
    when_dialog(kNotAvailableYetCaption, [&](platform::Window box) {
        told = dialog_texts(kNotAvailableYetCaption);
        box.send(platform::msg::key_down, key::enter);
    });
    keys({'G'});
    EXPECT_FALSE(told.empty());
    EXPECT_EQ(a.run_status.state, RunState::StandBy);
    EXPECT_TRUE(a.display.view.logging.visible());
    EXPECT_TRUE(a.display.view.standby_row[0].visible());
    EXPECT_FALSE(a.display.view.pause.visible());
    EXPECT_EQ(file_bytes(data_file()), before);
}

// The stored survey mode chooses how "&Go" and "Pause" pace the GRAD601: in Manual every reading
// beeps and the run timer keeps the beat the run start gave it, although the run's working survey
// mode reads 0 (Auto) all along.
TEST_F(LoggingCommandsTest, GoAndPauseFollowTheStoredSurveyMode) {
    struct Case {
        int survey_mode;
        int beeps_in_13;  // readings recorded after "&Go"
        bool timer_at_reading_interval;
    };
    const Case cases[] = {{kSurveyModeAuto, 1, true}, {kSurveyModeManual, 13, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.survey_mode);
        AppState& a = app();
        a.settings.instrument_enabled = 1;
        a.settings.audio = 1;
        a.settings.survey_mode = c.survey_mode;
        a.derived.working_survey_mode = 0;  // as the run start leaves it
        a.counters.beep_interval = 13;
        a.counters.beep_counter = 0;
        ASSERT_NE(a.derived.reading_interval_ms, kIdleRunTimerMs);
        start_run_timer(a, kIdleRunTimerMs);  // the GRAD601 run start's beat
        create_file();
        ASSERT_EQ(a.run_status.state, RunState::StandBy);

        keys({'G'});
        ASSERT_EQ(a.run_status.state, RunState::Logging);
        EXPECT_EQ(a.derived.working_survey_mode, 0);
        EXPECT_EQ(a.control.run_timer_interval_ms,
                  c.timer_at_reading_interval ? a.derived.reading_interval_ms : kIdleRunTimerMs);
        const int hand_before = program.display().beep_count(platform::Beep::Hand);
        for (int reading = 1; reading <= 13; ++reading) {
            ASSERT_TRUE(a.run.instrument.try_push("$PBAR,12.5", program.clock.tick()));
            a.display.view.logging.post(device_message::Grad601Sentence);
            pump();
        }
        EXPECT_EQ(a.counters.reading_counter, 13);
        EXPECT_EQ(program.display().beep_count(platform::Beep::Hand) - hand_before, c.beeps_in_13);

        keys({'Z'});  // any key pauses
        ASSERT_EQ(a.run_status.state, RunState::StandBy);
        EXPECT_TRUE(a.control.run_timer_running);
        EXPECT_EQ(a.control.run_timer_interval_ms, kIdleRunTimerMs);
        EXPECT_EQ(a.counters.beep_interval, c.survey_mode == kSurveyModeManual ? 1 : 13);

        ASSERT_TRUE(leave_run(a, LeaveKind::ProgramEnd));
        std::filesystem::remove(data_file());
        enter_monitor();
    }
}

TEST_F(LoggingCommandsTest, WithTheInstrumentDisabledTheDataFileTakesTheGxyExtensionInTheSameFolder) {
    app().settings.instrument_enabled = 0;
    create_file();
    EXPECT_EQ(app().run_status.state, RunState::StandBy);
    EXPECT_TRUE(std::filesystem::exists(data_folder() / "121109A.GXY"));
    EXPECT_FALSE(std::filesystem::exists(data_file()));
}

}  // namespace
}  // namespace zel

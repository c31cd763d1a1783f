#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/commands/logging_commands.h"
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

// The texts of the event records, in file order.
std::vector<std::string> events(const std::string& bytes) {
    constexpr std::size_t R = 27;
    std::vector<std::string> texts;
    EXPECT_EQ(bytes.size() % R, 0u);
    for (std::size_t at = 0; at + R <= bytes.size(); at += R) {
        if (bytes[at] != 'X') continue;
        std::string text = bytes.substr(at + 1, 11);
        text.erase(text.find_last_not_of(' ') + 1);
        texts.push_back(text);
    }
    return texts;
}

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
    a.view.mode = ViewMode::Profile;

    create_file();
    ASSERT_EQ(a.run_status.state, RunState::StandBy);
    ASSERT_TRUE(std::filesystem::exists(data_file()));
    EXPECT_FALSE(a.view.monitor_row[0].visible());
    EXPECT_TRUE(a.view.standby_row[0].visible());
    EXPECT_TRUE(pushed(a.view.standby_row[0]));

    program.clock.advance(500);
    keys({'G'});
    EXPECT_EQ(a.run_status.state, RunState::Logging);
    EXPECT_EQ(a.gps.logging_start_tick, program.clock.tick());
    EXPECT_TRUE(a.view.pause.visible());
    EXPECT_TRUE(pushed(a.view.pause));
    EXPECT_FALSE(a.view.standby_row[0].visible());

    keys({'Z'});  // any key pauses
    EXPECT_EQ(a.run_status.state, RunState::StandBy);
    EXPECT_FALSE(a.view.pause.visible());
    EXPECT_TRUE(a.view.standby_row[0].visible());
    EXPECT_TRUE(pushed(a.view.standby_row[0]));
    // What was written before the pause is in the file for any other reader.
    EXPECT_EQ(events(file_bytes(data_file())), (std::vector<std::string>{"$STARTED0", "$PAUSED"}));

    a.view.mode = ViewMode::Map;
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
    tap(a.view.pause);
    EXPECT_EQ(a.run_status.state, RunState::StandBy);
}

TEST_F(LoggingCommandsTest, SelectionWrapsAroundTheStandByRow) {
    AppState& a = app();
    create_file();
    keys({key::left});
    EXPECT_EQ(a.view.selection, 3);
    EXPECT_TRUE(pushed(a.view.standby_row[3]));
    EXPECT_FALSE(pushed(a.view.standby_row[0]));
    keys({key::tab});
    EXPECT_EQ(a.view.selection, 0);
    EXPECT_TRUE(pushed(a.view.standby_row[0]));
    EXPECT_FALSE(pushed(a.view.standby_row[3]));
    keys({key::enter});  // Enter runs the selected "&Go"
    EXPECT_EQ(a.run_status.state, RunState::Logging);
}

TEST_F(LoggingCommandsTest, ACancelledFileDialogStaysInMonitor) {
    keys({'F', key::escape});
    EXPECT_EQ(app().run_status.state, RunState::Monitor);
    EXPECT_FALSE(app().data_file.is_open());
    EXPECT_TRUE(app().view.monitor_row[0].visible());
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
            when_dialog("Create Data File", [&](platform::Window again) { again.send(platform::msg::key_down, key::enter); });
        });
    });
    keys({'F'});

    EXPECT_EQ(refusal, "WARNING The file already exisits. Please enter another name OK");
    EXPECT_EQ(file_bytes(data_folder() / "TAKEN.601"), "earlier run");
    EXPECT_EQ(app().run_status.state, RunState::StandBy);
    EXPECT_TRUE(std::filesystem::exists(data_file()));
}

}  // namespace
}  // namespace zel

// The GRAD601 falling silent in the middle of a logged line, with the whole program and real
// simulated devices: the break is marked in the file and on the screen, the operator is told the
// connection is lost, and the run and the program end with the file whole.
#include <signal.h>

#include <algorithm>

#include "app/commands/logging_commands.h"
#include "core/run/run_state.h"
#include "display/logging_screen/status_painting.h"
#include "display/profile/profile_resources.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/painter.h"
#include "simulated_devices.h"
#include "survey_file.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

class ConnectionLoss : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devices.ready());
        program = std::make_unique<RunProgram>(root.path(), devices.grad601(), devices.gps(), clock);
        program->start();
        AppState& app = program->app();
        app.control.meminfo_file = fake_meminfo(scratch, 4'000'000).string();
        program->start_run();
        ASSERT_TRUE(app.display.view.logging.visible());
        file = program->create_file("SILENT");
        run_logging_command(app, CommandCode::MainAction);
        ASSERT_EQ(app.run_status.state, RunState::Logging);
    }

    bool file_has(const std::string& event) {
        const std::string bytes = file_bytes(file);
        return bytes.find("\nX" + event) != std::string::npos;
    }

    // How many pixels of a status field differ from the text drawn there as the status line
    // draws a reading field: bold, on light grey.
    int field_differences(StatusField field, std::string_view text) {
        AppState& app = program->app();
        const platform::Window w = app.display.view.logging;
        const platform::Rect client = w.client_rect();
        platform::Bitmap expected({client.width(), client.height()}, platform::colors::black);
        platform::Painter p(expected);
        write_field(p, app.display.view.status, field, text, app.display.view.drawing.fonts.bold,
                    kSharedResources.silver);
        const platform::Framebuffer& screen = program->program->screen().framebuffer();
        const platform::Rect& r = app.display.view.status[field];
        int differ = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                const platform::Point at = w.to_screen({x, y});
                differ += (screen.pixel(at.x, at.y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
            }
        }
        return differ;
    }

    TempDir root{"zel-connection-loss"};
    TempDir scratch{"zel-connection-loss-devices"};
    SimulatedDevices devices{scratch, {"--sensors", "2", "--rate", "10"}, {"--rate", "1", "--sentences", "gga"}};
    platform::SystemClock clock;
    std::unique_ptr<RunProgram> program;
    std::filesystem::path file;
};

TEST_F(ConnectionLoss, ASilentGrad601BreaksThenLosesTheConnectionAndEndsTheProgram) {
    ASSERT_TRUE(program->run_until([&] { return file_bytes(file).find("\n>000005") != std::string::npos; }, 5s));
    devices.grad601_process().signal(SIGSTOP);

    // After two seconds without a sentence: the break, in the file and in the reading fields.
    ASSERT_TRUE(program->run_until([&] { return file_has("$CONN BREAK"); }, 6s));
    program->run_for(50);
    EXPECT_EQ(field_differences(StatusField::Reading1, "   please"), 0);
    EXPECT_EQ(field_differences(StatusField::Reading2, "   wait..."), 0);
    EXPECT_FALSE(file_has("$CONN END  "));

    // Five more silent seconds: the connection is lost. The end record is on storage and the
    // run stands by while the operator reads the message.
    bool end_written_before_box = false;
    RunState state_at_box = RunState::Logging;
    program->watch.before_answer = [&](const ShownBox&) {
        end_written_before_box = file_has("$CONN END  ");
        state_at_box = program->app().run_status.state;
        return true;
    };
    ASSERT_TRUE(program->run_until([&] { return !program->main_window().alive(); }, 10s))
        << "the lost connection should end the program";
    EXPECT_EQ(program->watch.shown,
              (std::vector<ShownBox>{{"NO CONNECTION", "NO CONNECTION Press <ENTER> to STOP"}}));
    EXPECT_TRUE(end_written_before_box);
    EXPECT_EQ(state_at_box, RunState::StandBy);
    EXPECT_FALSE(program->app().data_file.is_open());
    devices.grad601_process().signal(SIGCONT);

    // The file: readings up to the silence; a break at each of the five overdue checks, the
    // first after two silent seconds, the rest a second apart with the timer slowed; the end at
    // the sixth; then the run-end counts.
    const std::vector<std::string> records = data_records(file);
    const std::size_t end = event_at(records, "$CONN END  ");
    ASSERT_EQ(end + 3, records.size());
    EXPECT_EQ(records[end + 1].substr(0, 3), "X$F");
    EXPECT_EQ(records[end + 2].substr(0, 3), "X$P");
    const auto tick_of = [&](std::size_t at) { return std::stol(records[at].substr(16, 10)); };
    std::vector<long> breaks;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].starts_with("X$CONN BREAK")) breaks.push_back(tick_of(i));
    }
    ASSERT_EQ(breaks.size(), 5u);
    const std::vector<RecordedSentence> readings = sentence_families(records, 'T', '=', '>');
    ASSERT_GE(readings.size(), 5u);
    EXPECT_LT(readings.back().first_record, event_at(records, "$CONN BREAK")) << "a reading after the silence";
    EXPECT_GT(breaks.front() - readings.back().tick, 2000);
    for (std::size_t i = 1; i < breaks.size(); ++i) EXPECT_GE(breaks[i] - breaks[i - 1], 950) << "break " << i;
    EXPECT_GE(tick_of(end) - breaks.back(), 950);
    EXPECT_LT(tick_of(end) - breaks.front(), 9000);
}

}  // namespace
}  // namespace zel::test

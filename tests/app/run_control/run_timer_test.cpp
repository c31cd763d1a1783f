// The run timer carries out the connection watchdog, on a clock the test moves.
#include <algorithm>

#include "app/run_control/run_end.h"
#include "core/run/run_state.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

constexpr std::uint32_t kNever = 1'000'000'000;

class RunTimer : public ::testing::Test {
protected:
    // A GRAD601 run without GPS on a silent port, in Stand By with its data file.
    void SetUp() override {
        program = std::make_unique<RunProgram>(root.path(), instrument.path(), "", clock);
        program->start(kNever);
        program->app().settings.gps_enabled = 0;
        program->start_run();
        ASSERT_TRUE(program->app().control.run_timer_running);
        file = program->create_file("SILENT");
    }

    // Moves the clock on and lets every due timer fire.
    void advance(platform::Tick ms) {
        clock.advance(ms);
        program->pump();
    }
    int breaks() {
        const std::vector<std::string> events = event_texts(data_records(file));
        return static_cast<int>(std::count(events.begin(), events.end(), "$CONN BREAK"));
    }

    TempDir root{"zel-watch"};
    PseudoTerminal instrument;
    platform::ManualClock clock{5000};
    std::unique_ptr<RunProgram> program;
    std::filesystem::path file;
};

TEST_F(RunTimer, SilenceBreaksAfterTwoSecondsThenSlowsToOneSecondAndLosesTheConnection) {
    AppState& app = program->app();
    advance(2000);  // exactly the time-out: not yet overdue
    EXPECT_EQ(breaks(), 0);
    advance(70);
    EXPECT_EQ(breaks(), 1);
    EXPECT_EQ(app.run.no_data_counter.load(), 1);
    // The timer now runs at 1000 ms: 999 ms later nothing has been checked.
    advance(999);
    EXPECT_EQ(app.run.no_data_counter.load(), 1);
    for (int check = 2; check <= 5; ++check) {
        advance(1);
        EXPECT_EQ(breaks(), check);
        advance(999);
    }
    EXPECT_TRUE(app.run_status.active);
    EXPECT_EQ(program->watch.shown, std::vector<ShownBox>{});

    // The sixth overdue check gives up: the operator is told, the run's windows are closed and
    // the program ends.
    static constexpr platform::WindowClass kOptionsClass{"DisplayOptionsWnd", {}};
    const platform::Window options = program->program->ui().create(
        {&kOptionsClass, "Display Options", {}, {}, platform::WindowStyle::Visible, 0, {}});
    ASSERT_TRUE(options.alive());
    program->watch_boxes_after(1);
    advance(1);
    EXPECT_FALSE(options.alive());
    EXPECT_EQ(program->watch.shown,
              (std::vector<ShownBox>{{"NO CONNECTION", "NO CONNECTION Press <ENTER> to STOP"}}));
    EXPECT_FALSE(app.data_file.is_open());
    EXPECT_FALSE(app.ports.is_open(PortRole::Instrument));
    EXPECT_FALSE(program->main_window().alive());
    const std::vector<std::string> events = event_texts(data_records(file));
    const std::vector<std::string> tail(events.end() - 3, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"$CONN END  ", "$F      0  ", "$P      0  "}));
    EXPECT_EQ(breaks(), 5);
}

TEST_F(RunTimer, DataResumingAfterABreakEndsItWithoutFurtherRecords) {
    AppState& app = program->app();
    advance(2070);
    ASSERT_EQ(breaks(), 1);
    // The reader stamps the sentence with the clock and resets the count. A reader thread that a
    // loaded machine schedules late purges the port as it starts, so the sentence comes again until
    // it is read.
    for (int tries = 0; tries < 2000 && app.run.no_data_counter.load() != 0; ++tries) {
        if (tries % 20 == 0) {
            ASSERT_TRUE(instrument.send("$PBAR,12.5\r\n"));
        }
        program->run_for(5);
    }
    ASSERT_EQ(app.run.no_data_counter.load(), 0);
    advance(1000);
    advance(1000);
    EXPECT_EQ(breaks(), 1);
    EXPECT_TRUE(app.run_status.active);
    EXPECT_TRUE(app.data_file.is_open());
}

// While the instrument keeps sending, the timer does not wake the window thread every 70 ms: it
// sleeps until the silence could first be overdue, and a silence is then caught at that moment.
TEST_F(RunTimer, WhileDataComesTheTimerSleepsUntilASilenceCouldBeOverdue) {
    AppState& app = program->app();
    // What the reader does at each sentence: stamp the clock.
    const auto data_arrives = [&] { app.run.instrument_data_tick.store(clock.tick()); };
    data_arrives();
    while (program->pump() != 0) {
    }
    clock.advance(70);
    ASSERT_GE(program->pump(), 1u);  // the first tick finds the data fresh and sets the next
    data_arrives();
    std::size_t handled = 0;
    for (int step = 0; step < 26; ++step) {  // 1.82 s of readings every 70 ms
        clock.advance(70);
        data_arrives();
        handled += program->pump();
    }
    EXPECT_EQ(handled, 0u);
    EXPECT_EQ(breaks(), 0);

    // The instrument falls silent: 2 s after its last sentence nothing is overdue, 1 ms later the
    // break is recorded.
    const platform::Tick last = clock.tick();
    while (clock.tick() - last + 70 <= 2000) advance(70);
    advance(2000 - (clock.tick() - last));
    EXPECT_EQ(breaks(), 0);
    advance(1);
    EXPECT_EQ(breaks(), 1);
    EXPECT_EQ(app.run.no_data_counter.load(), 1);
}

TEST_F(RunTimer, AConnectionLostWhileExitIsAskedEndsTheRunOnce) {
    AppState& app = program->app();
    advance(2070);
    for (int check = 2; check <= 5; ++check) advance(1000);
    ASSERT_EQ(breaks(), 5);
    // While "Exit Logging?" waits, the next check falls due and gives the connection up.
    program->watch.before_answer = [&](const ShownBox& box) {
        if (box.caption != "Confirm Exit") return true;
        program->watch_boxes_after(999);
        clock.advance(999);
        return false;
    };
    program->watch_boxes_after(1);
    clock.advance(1);
    EXPECT_TRUE(leave_run(app, LeaveKind::Asked));
    EXPECT_EQ(program->watch.shown, (std::vector<ShownBox>{{"Confirm Exit", "Exit Logging?"},
                                                           {"NO CONNECTION", "NO CONNECTION Press <ENTER> to STOP"}}));
    EXPECT_FALSE(app.data_file.is_open());
    EXPECT_FALSE(program->main_window().alive());
    const std::vector<std::string> events = event_texts(data_records(file));
    const std::vector<std::string> tail(events.end() - 3, events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"$CONN END  ", "$F      0  ", "$P      0  "}));
    EXPECT_EQ(std::count(events.begin(), events.end(), "$F      0  "), 1);
}

}  // namespace
}  // namespace zel::test

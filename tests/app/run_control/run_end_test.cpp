// Leaving a run: asked by "E&xit", forced by a lost connection, and at the end of the program.
#include "app/run_control/run_end.h"
#include "core/run/run_state.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

// The box an asked leave shows; tests compare the list of shown boxes against it to count how many
// times the question was put.
const ShownBox kConfirmExit{"Confirm Exit", "Exit Logging?"};

// Each test begins from a running program whose run is going on both pseudo-terminals with a data
// file created, so every leave below has a live file, readers and timer to close. The program is
// held by pointer so a test can destroy it to end the program.
class RunEnd : public ::testing::Test {
protected:
    // A run of both devices in Stand By with its data file "LEAVE".
    void SetUp() override {
        program = std::make_unique<RunProgram>(root.path(), instrument.path(), gps.path(), clock);
        program->start();
        // Pointed at a fake memory file before the run starts, so the start's memory check reads
        // 4,000,000 kB and gives the run its full track.
        program->app().control.meminfo_file = fake_meminfo(root, 4'000'000).string();
        program->start_run();
        ASSERT_TRUE(program->app().display.view.logging.visible());
        file = program->create_file("LEAVE");
    }

    // Every resource a run takes is checked as given back: file, both ports, instrument reader,
    // GPS reader, run timer and the map track buffer. A leave that skipped any one of them fails
    // here.
    void expect_run_left() {
        const AppState& app = program->app();
        EXPECT_FALSE(app.run_status.active);
        EXPECT_EQ(app.run_status.state, RunState::Monitor);
        EXPECT_FALSE(app.data_file.is_open());
        EXPECT_FALSE(app.display.view.logging.visible());
        EXPECT_FALSE(app.ports.is_open(PortRole::Instrument));
        EXPECT_FALSE(app.ports.is_open(PortRole::Gps));
        EXPECT_FALSE(instrument_running(app.control));
        EXPECT_FALSE(app.control.gps_reader);
        EXPECT_FALSE(app.control.run_timer_running);
        EXPECT_FALSE(app.map.track.allocated());
    }

    // The file ends with the GPS sentence and position counts of the run.
    void expect_end_records() {
        const std::vector<std::string> events = event_texts(data_records(file));
        ASSERT_GE(events.size(), 2u);
        // Both counts are zero because nothing is ever sent on the GPS pseudo-terminal in these
        // tests.
        EXPECT_EQ(events[events.size() - 2], "$F      0  ");
        EXPECT_EQ(events.back(), "$P      0  ");
        // The closing record comes after the two event records, so the file is complete and not
        // cut off.
        EXPECT_EQ(data_records(file).back()[0], 'X');
    }

    TempDir root{"zel-leave"};
    PseudoTerminal instrument, gps;
    platform::SystemClock clock;
    std::unique_ptr<RunProgram> program;
    std::filesystem::path file;
};

TEST_F(RunEnd, AskedWithAFileOpenGoesOnAtNoAndLeavesAtYes) {
    // The queued answer is consumed by the confirm box; 'N' makes leave_run return false and keep
    // the run as it was.
    program->watch.answers = {platform::key::letter('N')};
    EXPECT_FALSE(leave_run(program->app(), LeaveKind::Asked));
    EXPECT_EQ(program->watch.shown, std::vector<ShownBox>{kConfirmExit});
    EXPECT_TRUE(program->app().run_status.active);
    EXPECT_TRUE(program->app().data_file.is_open());
    EXPECT_TRUE(program->app().display.view.logging.visible());
    EXPECT_TRUE(instrument_running(program->app().control));
    // Declining writes no event records, so the end records are written only by a leave that goes
    // through.
    EXPECT_TRUE(event_texts(data_records(file)).empty());

    program->watch.answers = {platform::key::letter('Y')};
    EXPECT_TRUE(leave_run(program->app(), LeaveKind::Asked));
    // Pumping lets the messages queued by leaving run before the state is checked.
    program->pump();
    EXPECT_EQ(program->watch.shown, (std::vector<ShownBox>{kConfirmExit, kConfirmExit}));
    expect_run_left();
    expect_end_records();
    // An asked leave returns to the main window rather than ending the program.
    EXPECT_TRUE(program->main_window().alive());
}

TEST_F(RunEnd, ForcedWithAFileOpenAsksNothingAndEndsTheProgram) {
    // A forced leave with a file open shows no box, closes the file with the same end records, and
    // then also closes the main window.
    EXPECT_TRUE(leave_run(program->app(), LeaveKind::Forced));
    program->pump();
    EXPECT_EQ(program->watch.shown, std::vector<ShownBox>{});
    expect_run_left();
    expect_end_records();
    EXPECT_FALSE(program->main_window().alive());
}

TEST_F(RunEnd, ForcedInMonitorLeavesTheRunButNotTheProgram) {
    // A run without a file: leave it, start another, and force that one out.
    program->watch.answers = {platform::key::letter('Y')};
    // The first leave closes the file, so the second run has no file and stays in Monitor.
    ASSERT_TRUE(leave_run(program->app(), LeaveKind::Asked));
    program->start_run();
    ASSERT_TRUE(program->app().display.view.logging.visible());
    // Counted so it can be shown that the forced leave adds no box.
    const std::size_t boxes = program->watch.shown.size();
    EXPECT_TRUE(leave_run(program->app(), LeaveKind::Forced));
    program->pump();
    EXPECT_EQ(program->watch.shown.size(), boxes);
    expect_run_left();
    EXPECT_TRUE(program->main_window().alive());
}

TEST_F(RunEnd, TheProgramEndingWhileLoggingClosesTheFileWhole) {
    AppState& app = program->app();
    // Set directly so the readings below are recorded without a start command.
    app.run_status.state = RunState::Logging;
    program->run_for(100);  // the reader empties the port as it starts
    ASSERT_TRUE(instrument.send("$PBAR,12.5\r\n$PBAR,-3.25\r\n"));
    program->run_for(300);
    // Destroying the program is the program's end: its teardown must write both end records and
    // close the file before the file is read back.
    program.reset();
    const std::vector<std::string> records = data_records(file);
    const std::vector<std::string> events = event_texts(records);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "$F      0  ");
    EXPECT_EQ(events[1], "$P      0  ");
    // Both readings are there, with their counters, before the end records.
    int readings = 0;
    // Reading records are the ones starting with '>'.
    for (const std::string& r : records) readings += r[0] == '>' ? 1 : 0;
    EXPECT_EQ(readings, 2);
}

TEST_F(RunEnd, LeavingWithoutARunDoesNothing) {
    program->watch.answers = {platform::key::letter('Y')};
    // Once this leave has closed the run, the calls below find no run; both kinds return true, the
    // file keeps its bytes and the program stays alive.
    ASSERT_TRUE(leave_run(program->app(), LeaveKind::Asked));
    const std::string bytes = file_bytes(file);
    EXPECT_TRUE(leave_run(program->app(), LeaveKind::Asked));
    EXPECT_TRUE(leave_run(program->app(), LeaveKind::Forced));
    program->pump();
    EXPECT_EQ(file_bytes(file), bytes);
    EXPECT_TRUE(program->main_window().alive());
}

}  // namespace
}  // namespace zel::test

// "&Logging" on the start screen, through the whole program on pseudo-terminals: what a start
// opens and shows, and what a refused start leaves behind.
#include <sys/file.h>

#include <functional>

#include "app/map_view/map_drawing.h"
#include "app/run_control/run_end.h"
#include "app/startup/start_screen.h"
#include "core/run/run_state.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

// Free memory in kB high enough that the memory check grants the full track of 14400 positions;
// 245 and 111 below give the shorter track and the stop.
constexpr std::uint64_t kPlentyKb = 4'000'000;

class RunStart : public ::testing::Test {
protected:
    // A program on these two ports whose memory check reads the given free memory.
    RunProgram& program(const std::string& instrument, const std::string& gps, std::uint64_t available_kb = kPlentyKb) {
        m_program.reset();  // one copy per device root
        m_program = std::make_unique<RunProgram>(root.path(), instrument, gps, clock);
        m_program->start();
        // Set after start() and before any start_run, since the memory check is part of starting a
        // run.
        m_program->app().control.meminfo_file = fake_meminfo(scratch, available_kb).string();
        return *m_program;
    }

    // Nothing of the run remains: the main window in front, no port, reader or timer.
    void expect_nothing_left(RunProgram& p) {
        const AppState& app = p.app();
        EXPECT_FALSE(app.run_status.active);
        EXPECT_FALSE(app.display.view.logging.visible());
        EXPECT_FALSE(app.control.logging_window_shown);
        EXPECT_TRUE(p.main_window().alive());
        EXPECT_FALSE(app.ports.is_open(PortRole::Instrument));
        EXPECT_FALSE(app.ports.is_open(PortRole::Gps));
        EXPECT_FALSE(instrument_running(app.control));
        EXPECT_FALSE(app.control.gps_reader);
        EXPECT_FALSE(app.control.run_timer_running);
        EXPECT_FALSE(app.map.track.allocated());
    }

    TempDir root{"zel-run"};
    TempDir scratch{"zel-run-scratch"};
    PseudoTerminal instrument, gps;
    platform::SystemClock clock;

private:
    std::unique_ptr<RunProgram> m_program;
};

TEST_F(RunStart, RefusedStartsSayWhyAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        std::function<void(AppState&)> settings;
        std::string instrument_path;
        bool instrument_busy;
        ShownBox said;
    };
    // A path in the scratch folder that is never created, so opening it always fails.
    const std::string missing = (scratch / "no-such-tty").string();
    const Case cases[] = {
        {"nothing enabled",
         [](AppState& a) { a.settings.instrument_enabled = a.settings.gps_enabled = 0; },
         instrument.path(),
         false,
         {"Not Possible to Get Anything", "Instrument Disabled and GPS Disabled"}},
        {"one port for both",
         [](AppState& a) { a.settings.gps_port = a.settings.instrument_port; },
         instrument.path(),
         false,
         {"Serial Port", "Same Port Assigned for Instrument and GPS"}},
        {"instrument port missing", [](AppState&) {}, missing, false, {"Serial Port", "Cannot open GRAD601 port"}},
        {"instrument port busy",
         [](AppState&) {},
         instrument.path(),
         true,
         {"Serial Port", "Cannot open GRAD601 port"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another program holds the port as the serial layer does: an exclusive lock.
        ASSERT_EQ(::flock(instrument.slave(), c.instrument_busy ? LOCK_EX | LOCK_NB : LOCK_UN), 0);
        // A fresh program per case, so what one refused start leaves cannot hide or cause a
        // failure in the next.
        RunProgram& p = program(c.instrument_path, gps.path());
        c.settings(p.app());
        p.start_run();
        // A missing port and a locked one show the same text, so each case expects exactly one
        // box.
        EXPECT_EQ(p.watch.shown, std::vector<ShownBox>{c.said});
        expect_nothing_left(p);
    }
}

TEST_F(RunStart, BothDevicesStartTheReadersTheTimerAndShowTheLoggingWindowInMonitor) {
    RunProgram& p = program(instrument.path(), gps.path());
    p.start_run();
    const AppState& app = p.app();
    EXPECT_EQ(p.watch.shown, std::vector<ShownBox>{});
    EXPECT_TRUE(app.run_status.active);
    EXPECT_EQ(app.run_status.state, RunState::Monitor);
    EXPECT_TRUE(app.display.view.logging.visible());
    // Above the start screen's buttons, which were created after it: a tap where "&Survey Setup"
    // lies reaches the logging window.
    platform::Window tapped = p.program->ui().window_at({120, 95});
    while (!tapped.is_null() && tapped != app.display.view.logging) tapped = tapped.parent();
    EXPECT_EQ(tapped, app.display.view.logging);
    // The profile window holds the map, and nothing may lie over it.
    EXPECT_TRUE(app.display.view.profile.covering_rects().empty()) << "no window lies over the map";
    const int side = map_side(app);
    // The map view starts as a square of side map_side, not yet drawn, with the zoom derived from
    // that side and the map scale setting.
    EXPECT_EQ(app.map.view, (ViewWindow{0, side, 0, side}));
    EXPECT_FALSE(app.map.drawn);
    EXPECT_EQ(app.map.zoom.pixels_per_unit, map_pixels_per_unit(side, app.settings.map_scale));
    EXPECT_TRUE(app.ports.is_open(PortRole::Instrument));
    EXPECT_TRUE(app.ports.is_open(PortRole::Gps));
    EXPECT_TRUE(instrument_running(app.control));
    EXPECT_TRUE(app.control.gps_reader);
    EXPECT_TRUE(app.control.run_timer_running);
    // With plenty of memory the track holds 14400 positions and its x pixel buffer 200 more,
    // 14600; the fix store gets the same 14400.
    EXPECT_EQ(app.map.track.capacity.positions, 14400);
    EXPECT_EQ(app.map.track.x_pixels.size(), 14600u);
    EXPECT_EQ(app.fix.saved.capacity(), 14400);

    // The reader delivers: a sentence reaches the window thread.
    const platform::Tick before = app.run.instrument_data_tick.load();
    p.run_for(100);  // the reader empties the port as it starts
    ASSERT_TRUE(instrument.send("$PBAR,12.5\r\n"));
    p.run_for(300);
    EXPECT_GT(app.run.instrument_data_tick.load(), before);

    // A map drawn with a position file on it, as the run leaves it.
    AppState& run = p.app();
    // The map is put in the state a run leaves it in, drawn with an external position file, so the
    // leave can be shown to clear all three.
    run.map.drawn = true;
    ExternalPositions file(Thinning{1, 1, 1});
    file.keep(1.0, 2.0, map_view_transform(run));
    run.map.external = std::move(file);
    run.map.position_file = PositionFileKind::External;

    // Leaving in Monitor asks nothing and closes everything again.
    EXPECT_TRUE(leave_run(p.app(), LeaveKind::Asked));
    p.pump();
    EXPECT_EQ(p.watch.shown, std::vector<ShownBox>{});
    expect_nothing_left(p);
    EXPECT_FALSE(app.map.drawn);
    EXPECT_EQ(app.map.external.size(), 0u);
    EXPECT_EQ(app.map.position_file, PositionFileKind::None);
}

TEST_F(RunStart, AFileNameTakenLeavesTheRunInMonitorAndTheOldFileAsItWas) {
    RunProgram& p = program(instrument.path(), gps.path());
    p.start_run();
    // The folder exists, so the only reason creation can fail is the taken name.
    p.files().create_folder("My Documents\\DATAZEL601");
    const std::filesystem::path taken = p.files().host_path("My Documents\\DATAZEL601\\TAKEN.601");
    std::ofstream(taken, std::ios::binary) << "an earlier survey\n";
    const CreatedDataFile created =
        create_data_file(p.app(), p.files(), "My Documents\\DATAZEL601\\TAKEN.601", RunFacts{});
    // A taken name refuses only the file: its old bytes stay, no file is open, and the run goes on
    // in Monitor with the instrument running.
    EXPECT_EQ(created.outcome, DataFileCreation::NameTaken);
    EXPECT_EQ(file_bytes(taken), "an earlier survey\n");
    EXPECT_FALSE(p.app().data_file.is_open());
    EXPECT_EQ(p.app().run_status.state, RunState::Monitor);
    EXPECT_TRUE(p.app().run_status.active);
    EXPECT_TRUE(instrument_running(p.app().control));
}

// With the instrument disabled, no instrument port or reader is opened and no run timer starts;
// the GPS side runs alone.
TEST_F(RunStart, InstrumentDisabledRunsTheGpsOnlyWithoutTimer) {
    RunProgram& p = program(instrument.path(), gps.path());
    p.app().settings.instrument_enabled = 0;
    p.start_run();
    const AppState& app = p.app();
    EXPECT_EQ(p.watch.shown, std::vector<ShownBox>{});
    EXPECT_TRUE(app.display.view.logging.visible());
    EXPECT_FALSE(app.ports.is_open(PortRole::Instrument));
    EXPECT_FALSE(instrument_running(app.control));
    EXPECT_FALSE(app.control.run_timer_running);
    EXPECT_TRUE(app.ports.is_open(PortRole::Gps));
    EXPECT_TRUE(app.control.gps_reader);
}

// A GPS port that fails is only reported: the run and the instrument go on without a GPS reader.
TEST_F(RunStart, AGpsPortThatDoesNotOpenLeavesTheRunGoingWithoutGps) {
    RunProgram& p = program(instrument.path(), (scratch / "no-gps-tty").string());
    p.start_run();
    const AppState& app = p.app();
    EXPECT_EQ(p.watch.shown, (std::vector<ShownBox>{{"Serial Port", "Cannot open GPS port"}}));
    EXPECT_TRUE(app.run_status.active);
    EXPECT_TRUE(app.display.view.logging.visible());
    EXPECT_TRUE(instrument_running(app.control));
    EXPECT_FALSE(app.ports.is_open(PortRole::Gps));
    EXPECT_FALSE(app.control.gps_reader);
}

TEST_F(RunStart, TheMemoryCheckWarnsOfAShorterTrackOrEndsTheProgram) {
    {
        // 245 kB gives half the full track, 7200 positions with 7400 x pixels, and a warning box,
        // and the run still starts.
        RunProgram& p = program(instrument.path(), gps.path(), 245);
        p.start_run();
        EXPECT_EQ(p.watch.shown,
                  (std::vector<ShownBox>{{"WARNING", "Max Number of Positions: 7200 (2.0 hours at 1 position/s)"}}));
        EXPECT_TRUE(p.app().display.view.logging.visible());
        EXPECT_EQ(p.app().map.track.x_pixels.size(), 7400u);
        EXPECT_TRUE(p.app().control.gps_reader);
    }
    {
        // 111 kB refuses the run and ends the program, with no track allocated.
        RunProgram& p = program(instrument.path(), gps.path(), 111);
        p.start_run();
        EXPECT_EQ(p.watch.shown, (std::vector<ShownBox>{{"PROGRAM STOP", "Not enough memory to run this program"}}));
        EXPECT_FALSE(p.main_window().alive());
        EXPECT_FALSE(p.app().map.track.allocated());
    }
}

TEST(RunStartSimulator, TheSimulatorStandsInForThePortWithoutTimerAndStopsWithTheRun) {
    TempDir root{"zel-sim"};
    PseudoTerminal instrument, gps;
    platform::SystemClock clock;
    // The simulator build opens no instrument port yet counts as a running instrument, with no run
    // timer and no watchdog.
    RunProgram p(root.path(), instrument.path(), gps.path(), clock, kGrad601SimBuild);
    p.start();
    p.app().control.meminfo_file = fake_meminfo(root, kPlentyKb).string();
    p.start_run();
    const AppState& app = p.app();
    EXPECT_EQ(p.watch.shown, std::vector<ShownBox>{});
    EXPECT_TRUE(app.display.view.logging.visible());
    EXPECT_FALSE(app.ports.is_open(PortRole::Instrument));
    EXPECT_TRUE(app.ports.is_open(PortRole::Gps));
    EXPECT_TRUE(instrument_running(app.control));
    EXPECT_FALSE(app.control.run_timer_running);
    EXPECT_FALSE(app.control.watchdog);

    // Its readings arrive as a reader's would.
    const platform::Tick before = app.run.instrument_data_tick.load();
    p.run_for(300);
    EXPECT_GT(app.run.instrument_data_tick.load(), before);

    // Leaving in Monitor without a file asks nothing and stops the simulator at once, without a
    // pump.
    EXPECT_TRUE(leave_run(p.app(), LeaveKind::Asked));
    EXPECT_FALSE(instrument_running(app.control));
    EXPECT_FALSE(app.display.view.logging.visible());
}

TEST(RunStartEm38Mk2, ItsExtraPortsShareNoPortAndAFailedStartClosesTheOutputPortAgain) {
    constexpr BuildConfig kEm38Mk2{.type = InstrumentType::Em38Mk2};
    // Instrument on COM1 and GPS on COM2 unless a row says otherwise; the marker list skips COM6.
    struct Case {
        const char* name;
        int marker_port, output_enabled, output_port;
        ShownBox said;
    };
    // Marker values here run one above the port indexes: marker 2 collides with GPS index 1 and
    // marker 3 with output index 2, while marker 0 raises no marker conflict.
    const Case cases[] = {
        {"marker on the GPS port", 2, 0, 1, {"Serial Port", "Same Port Assigned for Ext. Marker and GPS"}},
        {"marker on the output port", 3, 1, 2, {"Serial Port", "Same Port Assigned for Ext. Marker and Output"}},
        {"output on the GPS port", 0, 1, 1, {"Serial Port", "Same Port Assigned for GPS and Output"}},
        {"output on the instrument port", 0, 1, 0, {"Serial Port", "Same Port Assigned for Instrument and Output"}},
        {"instrument port missing", 0, 1, 2, {"Serial Port", "Cannot open EM38-MK2 port"}},
    };
    TempDir root{"zel-mk2"};
    PseudoTerminal gps, output;
    platform::SystemClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The instrument path never exists and the output pseudo-terminal is given as an extra
        // port, so the last row's output port can open before the instrument fails.
        RunProgram p(root.path(), (root / "no-instrument").string(), gps.path(), clock, kEm38Mk2, {{3, output.path()}});
        p.start();
        Settings& s = p.app().settings;
        s.instrument_port = 0;
        s.gps_port = 1;
        s.marker_port = c.marker_port;
        s.output_enabled = c.output_enabled;
        s.output_port = c.output_port;
        p.start_run();
        EXPECT_EQ(p.watch.shown, std::vector<ShownBox>{c.said});
        EXPECT_FALSE(p.app().run_status.active);
        EXPECT_FALSE(p.app().display.view.logging.visible());
        // All four roles must be closed, the output port included, whichever check refused the
        // start.
        for (PortRole role : {PortRole::Instrument, PortRole::Gps, PortRole::Output, PortRole::ExternalMarker})
            EXPECT_FALSE(p.app().ports.is_open(role));
    }
}

TEST(RunStartWaits, TheInstrumentSettlesOnTheInjectedClock) {
    // 100 ms before the reader starts and 50 ms after it, on the program's clock: a manual clock
    // moves on by exactly that, which a sleep would not.
    TempDir root{"zel-settle"};
    PseudoTerminal instrument, gps;
    // Starting at 1000 keeps the tick differences below well away from zero.
    platform::ManualClock clock{1000};
    RunProgram p(root.path(), instrument.path(), gps.path(), clock);
    p.start(1);
    const platform::Tick before = clock.tick();
    p.start_run();
    // 150 is the 100 ms before the reader starts plus the 50 ms after it.
    EXPECT_EQ(clock.tick() - before, 150u);
    EXPECT_TRUE(instrument_running(p.app().control));
    EXPECT_TRUE(p.app().control.run_timer_running);
}

TEST(RunStartUptime, AfterTwentyDaysTheRunIsRefusedAndTheProgramEnds) {
    TempDir root{"zel-uptime"};
    PseudoTerminal instrument, gps;
    platform::ManualClock clock{1000};
    RunProgram p(root.path(), instrument.path(), gps.path(), clock);
    p.start(1);
    // The start screen was fine; the device has run on since.
    clock.set_tick(kUptimeLimitMs + 1);
    p.start_run();
    EXPECT_EQ(p.watch.shown,
              (std::vector<ShownBox>{{"STOP",
                                      "Windows has run for more than 20 days. To assure accurate clock operation "
                                      "please restart the system. Press and hold On/Off key till blue screen "
                                      "and \"Warm Reset Detected\" is displayed."}}));
    // The refusal ends the program before any port is opened.
    EXPECT_FALSE(p.main_window().alive());
    EXPECT_FALSE(p.app().ports.is_open(PortRole::Instrument));
    EXPECT_FALSE(p.app().run_status.active);
}

}  // namespace
}  // namespace zel::test

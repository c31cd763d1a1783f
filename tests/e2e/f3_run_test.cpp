// The EM61/F3 build with the whole program, its type setting at "MineLab F3": its own open-port
// message, its start, and a dialog between two halves of a frame.
#include "app/commands/dialog_frame.h"
#include "app/commands/logging_commands.h"
#include "app/data_file/data_file_creation.h"
#include "app/data_file/data_file_values.h"
#include "core/catalogue/catalogue.h"
#include "core/run/run_state.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

// A frame whose channel 1 is n and 0x0300, channel 2 0x0000.
std::string wire(char n) {
    return std::string("\x03", 1) + n + std::string("\x03\x00\x00", 3);
}

class F3Run : public ::testing::Test {
protected:
    RunProgram& program(const std::string& instrument_path, int type) {
        m_program.reset();  // one copy per device root
        m_program = std::make_unique<RunProgram>(root.path(), instrument_path, gps.path(), clock, kEm61F3Build);
        m_program->start();
        m_program->app().control.meminfo_file = fake_meminfo(scratch, 4'000'000).string();
        m_program->app().settings.em61mk2_type = type;
        return *m_program;
    }

    // "&File" and "&Go" with every frame taken; the data file's host path.
    std::filesystem::path log_every_frame(RunProgram& p) {
        AppState& app = p.app();
        const std::string path = "My Documents\\DATAZEL61MK2\\F3.P61";
        p.files().create_folder("My Documents\\DATAZEL61MK2");
        EXPECT_EQ(create_data_file(app, p.files(), path, run_facts(app)).outcome, DataFileCreation::Created);
        app.run_status.state = RunState::StandBy;
        app.settings.f3_decimation = 1;
        run_logging_command(app, CommandCode::MainAction);
        EXPECT_EQ(app.run_status.state, RunState::Logging);
        p.run_for(100);  // the reader empties the port as it starts
        return p.files().host_path(path);
    }

    TempDir root{"zel-f3-run"};
    TempDir scratch{"zel-f3-run-scratch"};
    PseudoTerminal instrument, gps;
    platform::SystemClock clock;

private:
    std::unique_ptr<RunProgram> m_program;
};

TEST_F(F3Run, AMissingPortIsNamedByTheTypeSetting) {
    const std::string missing = (scratch / "no-such-tty").string();
    for (const auto& [type, text] :
         {std::pair{kEm61Mk2TypeMineLabF3, "Cannot open MINELAB F3 port"}, std::pair{0, "Cannot open EM61-MK2 port"}}) {
        SCOPED_TRACE(type);
        RunProgram& p = program(missing, type);
        p.start_run();
        EXPECT_EQ(p.watch.shown, (std::vector<ShownBox>{{"Serial Port", text}}));
        EXPECT_FALSE(p.app().run_status.active);
    }
}

// The F3 starts without a start command and without a normalisation: "&File" and "&Menu" work at
// once, and the run timer watches it every second.
TEST_F(F3Run, TheF3StartsAtOnceWithFileAndMenuEnabled) {
    RunProgram& p = program(instrument.path(), kEm61Mk2TypeMineLabF3);
    p.start_run();
    const AppState& app = p.app();
    EXPECT_EQ(p.watch.shown, std::vector<ShownBox>{});
    ASSERT_TRUE(app.run_status.active);
    EXPECT_TRUE(app.display.view.monitor_row[0].enabled());
    EXPECT_FALSE(app.display.view.monitor_row[1].enabled());
    EXPECT_TRUE(app.display.view.monitor_row[3].enabled());
    EXPECT_EQ(app.control.run_timer_interval_ms, 1000);
    EXPECT_EQ(instrument.receive(1, 300), "") << "the F3 is sent nothing";
}

// A dialog closed while a frame is half received: the reader's count starts afresh, and the frame
// is still recorded whole once its second half and the next start arrive.
TEST_F(F3Run, ADialogLosesNoFrame) {
    RunProgram& p = program(instrument.path(), kEm61Mk2TypeMineLabF3);
    p.start_run();
    AppState& app = p.app();
    const std::filesystem::path file = log_every_frame(p);

    const std::string second = wire(2);
    ASSERT_TRUE(instrument.send(wire(1) + second.substr(0, 3)));
    ASSERT_TRUE(p.run_until([&] { return app.counters.reading_counter == 1; }, 2s));
    app.run.decimation_counter.store(7);
    finish_dialog(app);
    EXPECT_EQ(app.run.decimation_counter.load(), 0);
    ASSERT_TRUE(instrument.send(second.substr(3) + wire(3) + "\x03"));
    ASSERT_TRUE(p.run_until([&] { return app.counters.reading_counter == 3; }, 2s));

    std::vector<std::string> readings;
    for (const std::string& r : data_records(file))
        if (r[0] == 'T') readings.push_back(r.substr(1, 5));
    EXPECT_EQ(readings, (std::vector<std::string>{wire(1), wire(2), wire(3)}));
}

// A soft-marker key pressed once while Logging marks the next reading, and only that one.
TEST_F(F3Run, ASoftMarkerKeyMarksTheNextReading) {
    RunProgram& p = program(instrument.path(), kEm61Mk2TypeMineLabF3);
    p.app().settings.soft_marker = 1;  // any numeric key
    p.start_run();
    const std::filesystem::path file = log_every_frame(p);
    const auto kinds = [&] {
        std::string found;
        for (const std::string& r : data_records(file))
            if (r[0] == 'T' || r[0] == 'M') found += r[0];
        return found;
    };
    ASSERT_TRUE(instrument.send(wire(1) + wire(2) + wire(3) + wire(4)));
    ASSERT_TRUE(p.run_until([&] { return kinds().size() == 3; }, 2s));
    p.press(platform::key::digit(5));
    p.pump();
    ASSERT_TRUE(instrument.send(wire(5) + wire(6) + wire(7)));
    ASSERT_TRUE(p.run_until([&] { return kinds().size() == 6; }, 2s));
    EXPECT_EQ(kinds(), "TTTMTT");
    EXPECT_EQ(p.app().run_status.state, RunState::Logging) << "the marker key did not pause";
}

}  // namespace
}  // namespace zel::test

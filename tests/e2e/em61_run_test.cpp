// The EM61 and EM61-MK2 with the whole program on instruments played by zel-devsim: the soft
// marker, the gain items, an instrument that never answers its start command, and one that falls
// silent in the middle of a line.
#include <signal.h>

#include "app/commands/logging_commands.h"
#include "app/data_file/data_file_creation.h"
#include "app/data_file/data_file_values.h"
#include "core/run/run_state.h"
#include "instruments/em61/em61_family.h"
#include "instruments/em61mk2/em61mk2_family.h"
#include "device_run.h"
#include "survey_file.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

class Em61Run : public DeviceRunTest {
protected:
    Em61Run() : DeviceRunTest("zel-em61-run") {}

    // "&File" with the proposed name accepted, then "&Go".
    void log_to(const std::string& system_path) {
        AppState& app = program->app();
        program->files().create_folder(system_path.substr(0, system_path.rfind('\\')));
        ASSERT_EQ(create_data_file(app, program->files(), system_path, run_facts(app)).outcome,
                  DataFileCreation::Created);
        file = program->files().host_path(system_path);
        app.run_status.state = RunState::StandBy;
        run_logging_command(app, CommandCode::MainAction);
        ASSERT_EQ(app.run_status.state, RunState::Logging);
    }

    bool file_has(const std::string& event) { return file_bytes(file).find("\nX" + event) != std::string::npos; }

    std::filesystem::path file;
};

TEST_F(Em61Run, AnInstrumentThatNeverAnswersItsStartCommandStartsNoRun) {
    start(kEm61Mk2Build, kEm61Mk2Family, {"--answer", "none"});
    EXPECT_EQ(refused_start(), (ShownBox{"Connection", "Instrument OFF or Disconnected"}));
}

// Silent for two seconds: the watchdog marks the break, reopens the port, repeats the command
// and triggers again; the readings go on in the same file and the run is not lost.
TEST_F(Em61Run, AnEm61SilentForAWhileIsReconnectedAndReadAgain) {
    start(kEm61Build, kEm61Family, {"--silent-after", "30", "--silent-for", "2"});
    ASSERT_TRUE(program->app().display.view.logging.visible());
    log_to("My Documents\\DATAZEL61\\SILENT.H61");
    ASSERT_TRUE(program->run_until([&] { return file_has("$CONN BREAK"); }, 10s));
    const auto readings_after_break = [&] {
        const std::vector<std::string> records = data_records(file);
        const std::size_t at = event_at(records, "$CONN BREAK");
        return std::count_if(records.begin() + static_cast<long>(at), records.end(),
                             [](const std::string& r) { return r[0] == 'T' || r[0] == 'M'; });
    };
    ASSERT_TRUE(program->run_until([&] { return readings_after_break() >= 5; }, 15s)) << "no readings after the reconnect";
    EXPECT_FALSE(file_has("$CONN END  "));
    EXPECT_EQ(program->app().run_status.state, RunState::Logging);
    EXPECT_TRUE(program->watch.shown.empty());
}

// A soft-marker key pressed once while Logging marks the next frame, and only that one.
TEST_F(Em61Run, ASoftMarkerKeyMarksTheNextEm61Mk2Frame) {
    start(kEm61Mk2Build, kEm61Mk2Family, {});
    ASSERT_TRUE(program->run_until([&] { return program->app().em61.phase == InstrumentPhase::Measuring; }, 15s));
    AppState& app = program->app();
    app.settings.soft_marker = 1;  // any numeric key
    log_to("My Documents\\DATAZEL61MK2\\MARKED.P61");
    const auto kinds = [&] {
        std::string found;
        for (const std::string& r : data_records(file))
            if (r[0] == 'T' || r[0] == 'M') found += r[0];
        return found;
    };
    ASSERT_TRUE(program->run_until([&] { return kinds().size() >= 3; }, 5s));
    program->press(platform::key::digit(5));
    ASSERT_TRUE(program->run_until([&] { return kinds().size() >= 12; }, 5s));
    const std::string seen = kinds();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 'M'), 1) << seen;
    EXPECT_GE(seen.find('M'), 3u) << "marked before the key was pressed: " << seen;
}

// "&2 Low": the instrument is set up again with the letter "L" on its reopened port; the readings
// go on in the same file without a break.
TEST_F(Em61Run, TheEm61GainItemSetsTheInstrumentUpAgainAndReadingGoesOn) {
    const std::filesystem::path sent = scratch / "sent.bin";
    start(kEm61Build, kEm61Family, {"--sent", sent.string()});
    log_to("My Documents\\DATAZEL61\\GAIN.H61");
    const auto readings = [&] {
        const std::vector<std::string> records = data_records(file);
        return std::count_if(records.begin(), records.end(), [](const std::string& r) { return r[0] == 'T'; });
    };
    ASSERT_TRUE(program->run_until([&] { return readings() >= 3; }, 5s));
    run_logging_command(program->app(), CommandCode::Em61GainLow);
    EXPECT_EQ(program->app().flags.em61_gain, 'L');
    const auto before = readings();
    ASSERT_TRUE(program->run_until([&] { return readings() >= before + 5; }, 8s)) << "no readings after the gain change";
    const std::string bytes = file_bytes(sent);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 'O'), 2) << "the instrument answered two commands";
    EXPECT_FALSE(file_has("$CONN BREAK"));
    EXPECT_TRUE(program->watch.shown.empty());
}

// An instrument that stays silent: each overdue trigger reconnects; the sixth loses the
// connection, which ends the run and, with a file open, the program.
TEST_F(Em61Run, AnEm61Mk2ThatStaysSilentLosesTheConnection) {
    start(kEm61Mk2Build, kEm61Mk2Family, {});
    ASSERT_TRUE(program->run_until([&] { return program->app().em61.phase == InstrumentPhase::Measuring; }, 15s));
    log_to("My Documents\\DATAZEL61MK2\\SILENT.P61");
    program->run_for(500);
    devices->grad601_process().signal(SIGSTOP);
    ASSERT_TRUE(program->run_until([&] { return !program->main_window().alive(); }, 60s))
        << "the lost connection should end the program";
    devices->grad601_process().signal(SIGCONT);
    EXPECT_EQ(program->watch.shown,
              (std::vector<ShownBox>{{"NO CONNECTION", "NO CONNECTION Press <ENTER> to STOP"}}));
    const std::vector<std::string> records = data_records(file);
    const std::size_t end = event_at(records, "$CONN END  ");
    ASSERT_LT(end, records.size());
    std::size_t breaks = 0;
    for (const std::string& r : records) breaks += r.starts_with("X$CONN BREAK");
    EXPECT_EQ(breaks, 5u);
}

}  // namespace
}  // namespace zel::test

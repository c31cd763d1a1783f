// A survey run of the whole program against simulated devices: "&Logging", the data file,
// logging, a pause and the end, then the file checked record by record.
#include <signal.h>

#include <algorithm>
#include <regex>
#include <thread>

#include "app/commands/logging_commands.h"
#include "app/run_control/run_end.h"
#include "core/run/run_state.h"
#include "simulated_devices.h"
#include "survey_file.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

class SurveyRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(devices.ready());
        program = std::make_unique<RunProgram>(root.path(), devices.grad601(), devices.gps(), clock);
        program->start();
        AppState& app = program->app();
        app.control.meminfo_file = fake_meminfo(scratch, 4'000'000).string();
        app.settings.sensors = 1;
        program->start_run();
        ASSERT_TRUE(app.display.view.logging.visible());
        ASSERT_TRUE(instrument_running(app.control));
        ASSERT_TRUE(app.control.gps_reader);
    }

    // "&Go" in Stand By and "Pause" while Logging: the main button of the row shown.
    void go() {
        AppState& app = program->app();
        ASSERT_EQ(app.run_status.state, RunState::StandBy);
        run_logging_command(app, CommandCode::MainAction);
        ASSERT_EQ(app.run_status.state, RunState::Logging);
    }
    void pause() {
        AppState& app = program->app();
        run_logging_command(app, CommandCode::MainAction);
        ASSERT_EQ(app.run_status.state, RunState::StandBy);
    }

    TempDir root{"zel-survey"};
    TempDir scratch{"zel-survey-devices"};
    // Twenty readings and five fixes a second.
    SimulatedDevices devices{scratch, {"--sensors", "1", "--rate", "20"}, {"--rate", "5", "--sentences", "gga"}};
    platform::SystemClock clock;
    std::unique_ptr<RunProgram> program;
};

// The three header records, the first line block and its time record.
void expect_file_start(const std::vector<std::string>& records, const std::string& base_name) {
    ASSERT_GE(records.size(), 8u);
    EXPECT_EQ(records[0].substr(0, 20), "ZEL601  W327GPS0 0 1");
    EXPECT_EQ(records[0].substr(20), std::string(6, ' '));
    std::string hm = "Hm" + base_name;
    hm.resize(11, ' ');
    EXPECT_EQ(records[1].substr(0, 11), hm);
    EXPECT_EQ(records[2][0], 'G');
    EXPECT_EQ(std::string({records[3][0], records[4][0], records[5][0], records[6][0], records[7][0]}), "LBAZ*");
    // Date and time of the line block, then the time record with its tick.
    EXPECT_TRUE(std::regex_match(records[6], std::regex(R"(Z\d{8} \d\d:\d\d:\d\d {8})"))) << records[6];
    EXPECT_TRUE(std::regex_match(records[7], std::regex(R"(\*\d\d:\d\d:\d\d\.\d{3} {3} *\d+)"))) << records[7];
}

TEST_F(SurveyRun, ReadingsAndFixesAreRecordedWhileLoggingOnlyAndTheEndClosesTheFile) {
    program->run_for(400);  // Monitor: shown, not recorded
    const std::filesystem::path file = program->create_file("SURVEY1");
    program->run_for(300);  // Stand By: still nothing recorded
    go();
    program->run_for(1500);
    pause();
    program->run_for(400);
    program->watch.answers = {platform::key::letter('Y')};
    ASSERT_TRUE(leave_run(program->app(), LeaveKind::Asked));
    EXPECT_EQ(program->watch.shown, (std::vector<ShownBox>{{"Confirm Exit", "Exit Logging?"}}));

    const std::vector<std::string> records = data_records(file);
    expect_file_start(records, "SURVEY1");
    const std::size_t started = event_at(records, "$STARTED");
    const std::size_t paused = event_at(records, "$PAUSED");
    ASSERT_LT(started, paused);
    ASSERT_LT(paused, records.size());

    // Readings: whole "$PBAR" sentences, counted from 1 without a gap, in time order, all of
    // them between the start and the pause.
    const std::vector<RecordedSentence> readings = sentence_families(records, 'T', '=', '>');
    ASSERT_GE(readings.size(), 10u);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        SCOPED_TRACE(readings[i].sentence);
        EXPECT_TRUE(readings[i].sentence.starts_with("$PBAR,"));
        EXPECT_EQ(readings[i].counter, static_cast<long>(i + 1));
        EXPECT_GT(readings[i].first_record, started);
        EXPECT_LT(readings[i].first_record, paused);
        if (i > 0) {
            EXPECT_GE(readings[i].tick, readings[i - 1].tick);
        }
    }

    // Fixes: whole GGA sentences with their record counter, also only while logging; the end
    // records count them.
    const std::vector<RecordedSentence> fixes = sentence_families(records, '@', '#', '!');
    ASSERT_GE(fixes.size(), 3u);
    for (std::size_t i = 0; i < fixes.size(); ++i) {
        SCOPED_TRACE(fixes[i].sentence);
        EXPECT_TRUE(fixes[i].sentence.starts_with("$GPGGA,"));
        EXPECT_NE(fixes[i].sentence.find('*'), std::string::npos);
        EXPECT_EQ(fixes[i].counter, static_cast<long>(i + 1));
        EXPECT_GT(fixes[i].first_record, started);
        EXPECT_LT(fixes[i].first_record, paused);
    }
    ASSERT_GE(records.size(), 2u);
    char gps_count[32];
    std::snprintf(gps_count, sizeof gps_count, "$F %6ld", static_cast<long>(fixes.size()));
    EXPECT_EQ(records[records.size() - 2].substr(0, 10), std::string("X") + gps_count);
    // The fixes handled while logging (one per fix interval, so no more than were recorded)
    // each saved one track position.
    ASSERT_EQ(records.back().substr(0, 3), "X$P");
    const long positions = std::stol(records.back().substr(3, 7));
    EXPECT_GE(positions, 1);
    EXPECT_LE(positions, static_cast<long>(fixes.size()));
    EXPECT_EQ(program->app().fix.saved.count(), 0) << "the run end starts the next track afresh";
    EXPECT_FALSE(program->app().data_file.is_open());
}

TEST_F(SurveyRun, SigtermWhileLoggingEndsTheProgramWithTheFileWhole) {
    const std::filesystem::path file = program->create_file("SIGNAL");
    go();
    // The signal arrives while the program's own loop runs, as it would from a shell.
    std::thread sender([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        ::kill(::getpid(), SIGTERM);
    });
    std::string error;
    const int code = program->program->run(error);
    sender.join();
    EXPECT_EQ(code, 0) << error;
    EXPECT_FALSE(program->app().data_file.is_open());
    EXPECT_FALSE(program->app().ports.is_open(PortRole::Instrument));

    const std::vector<std::string> records = data_records(file);
    expect_file_start(records, "SIGNAL");
    const std::vector<RecordedSentence> readings = sentence_families(records, 'T', '=', '>');
    EXPECT_GE(readings.size(), 5u);
    ASSERT_GE(records.size(), 2u);
    EXPECT_EQ(records[records.size() - 2].substr(0, 3), "X$F");
    EXPECT_EQ(records.back().substr(0, 3), "X$P");
}

}  // namespace
}  // namespace zel::test

// A data file the whole program wrote in a GRAD601 run against simulated devices, read by the
// survey file reader and held against the test's own reading of its records.
#include <gtest/gtest.h>

#include "app/commands/logging_commands.h"
#include "app/run_control/run_end.h"
#include "core/run/run_state.h"
#include "export/survey_file/survey_reader.h"
#include "tests/e2e/simulated_devices.h"
#include "tests/e2e/survey_file.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

// The whole program: "&Logging", a file, a second of readings and fixes, a pause and the end.
std::filesystem::path recorded_run(const TempDir& root, const TempDir& scratch) {
    // Twenty readings and five fixes a second.
    SimulatedDevices devices{scratch, {"--sensors", "2", "--rate", "20"}, {"--rate", "5", "--sentences", "gga"}};
    // Only an EXPECT: the run goes on even when the devices are not ready, so the later checks
    // show what was lost.
    EXPECT_TRUE(devices.ready());
    platform::SystemClock clock;
    RunProgram program(root.path(), devices.grad601(), devices.gps(), clock);
    program.start();
    AppState& app = program.app();
    app.control.meminfo_file = fake_meminfo(scratch, 4'000'000).string();
    // Two sensors, matching the "--sensors 2" given to the simulated GRAD601 and the sensor_count
    // the header is expected to record.
    app.settings.sensors = 2;
    program.start_run();
    const std::filesystem::path file = program.create_file("EXPORT1");
    run_logging_command(app, CommandCode::MainAction);  // "&Go"
    EXPECT_EQ(app.run_status.state, RunState::Logging);
    // Logging at twenty readings and five fixes a second for this span is what the lower bounds on
    // readings and fixes below rely on.
    program.run_for(1200);
    run_logging_command(app, CommandCode::MainAction);  // "Pause"
    program.run_for(200);
    // The 'Y' key is queued before leave_run, so the question an asked leave puts is answered yes
    // and the run ends.
    program.watch.answers = {platform::key::letter('Y')};
    EXPECT_TRUE(leave_run(app, LeaveKind::Asked));
    return file;
}

// Collects the reader's items by kind. lines keeps the number of the last Line item seen, not a
// count of them.
struct ReadFile {
    std::vector<SurveyItem> readings;
    std::vector<SurveyItem> fixes;
    std::vector<std::string> events;
    int lines = 0;
};

TEST(RecordedRun, TheReaderFindsEveryReadingFixAndEventTheProgramRecorded) {
    TempDir root{"zel-export-run"};
    TempDir scratch{"zel-export-devices"};
    const std::filesystem::path file = recorded_run(root, scratch);
    // The test's own reading of the data records, which the reader's items are held against.
    const std::vector<std::string> records = data_records(file);

    auto opened = SurveyReader::open(file);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<SurveyReader>>(opened)) << std::get<std::string>(opened);
    SurveyReader& reader = *std::get<std::unique_ptr<SurveyReader>>(opened);
    EXPECT_EQ(reader.header().values.type, InstrumentType::Grad601);
    EXPECT_EQ(reader.header().values.sensor_count, 2);
    EXPECT_EQ(reader.header().base_name, "EXPORT1");
    // The reading shape is set before the first next(), as in every test that reads items.
    reader.set_reading_shape({"TM", true});
    ReadFile read;
    while (auto item = reader.next()) {
        if (item->kind == ItemKind::Reading) read.readings.push_back(*item);
        if (item->kind == ItemKind::Gps) read.fixes.push_back(*item);
        if (item->kind == ItemKind::Event) read.events.push_back(item->text);
        if (item->kind == ItemKind::Line) read.lines = item->line.number;
    }
    // No fault and the position at the size means the reader went through the whole file without
    // stopping early.
    EXPECT_EQ(reader.fault(), std::nullopt);
    EXPECT_EQ(reader.position(), reader.size());
    EXPECT_EQ(read.lines, 1);

    const auto expect_same = [](const std::vector<SurveyItem>& items, const std::vector<RecordedSentence>& families) {
        ASSERT_EQ(items.size(), families.size());
        for (std::size_t k = 0; k < items.size(); ++k) {
            SCOPED_TRACE(families[k].sentence);
            // Offsets count 27-byte GRAD601 records from the start of the file, header included,
            // so a family whose first record is record 9 starts at byte 243.
            EXPECT_EQ(items[k].offset, families[k].first_record * 27);
            EXPECT_EQ(items[k].text, families[k].sentence);
            EXPECT_EQ(items[k].counter, families[k].counter);
            EXPECT_EQ(items[k].tick, static_cast<platform::Tick>(families[k].tick));
            // new_position must be set exactly when the family's flag is 'p'.
            EXPECT_EQ(items[k].new_position, families[k].flag == 'p');
        }
    };
    // Readings are the families whose first record is 'T', and fixes those starting with '@', the
    // same record kinds the reader reports.
    const std::vector<RecordedSentence> readings = sentence_families(records, 'T', '=', '>');
    // Lower bounds only, as the real clock decides how many readings and fixes the run logged.
    ASSERT_GE(readings.size(), 10u);
    expect_same(read.readings, readings);
    const std::vector<RecordedSentence> fixes = sentence_families(records, '@', '#', '!');
    ASSERT_GE(fixes.size(), 2u);
    expect_same(read.fixes, fixes);

    // The run writes four events in this order: started, paused, then the fix count and the
    // saved-position count.
    ASSERT_EQ(read.events.size(), 4u);
    EXPECT_TRUE(read.events[0].starts_with("$STARTED")) << read.events[0];
    EXPECT_EQ(read.events[1], "$PAUSED");
    // The fix-count event must hold the number of fix families the test found, so the file and the
    // reader agree.
    EXPECT_EQ(read.events[2], gps_record_count_event(static_cast<std::int32_t>(fixes.size())));
    EXPECT_TRUE(read.events[3].starts_with("$P "));
}

}  // namespace
}  // namespace zel::test

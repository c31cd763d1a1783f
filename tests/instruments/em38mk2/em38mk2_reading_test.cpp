// What the EM38-MK2 handler does with one frame: the record of its 14 bytes while Logging, the
// output line, Manual sampling's averaged record, and nothing recorded while calibrating.
#include "instruments/em38mk2/em38mk2_reading.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/program_state.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

constexpr int kAuto = 0;
constexpr int kManual = 2;

// Status `status`; conductivity 1.0 raw `a`, inphase 1.0 raw 0x8100; the 0.5 values 0x8000.
Em38Mk2Frame frame(std::uint8_t status, std::uint16_t a) {
    return {'T', status, 0x80, 0x00, 0x80, 0x00, static_cast<std::uint8_t>(a >> 8), static_cast<std::uint8_t>(a),
            0x81, 0x00, 0x00, 0x0D, 0xFF, 0x0A};
}
std::string bytes_of(const Em38Mk2Frame& f) { return std::string(reinterpret_cast<const char*>(f.data()), f.size()); }

class Em38Mk2ReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        program.settings.audio = 0;
        program.settings.channel_shown = {1, 1, 1, 1, 1, 1, 1, 1};
        program.derived.current_station = 10.0;
        program.derived.station_increment = 0.5;
        file = dir.path() / "READINGS.382";
        ASSERT_EQ(program.data_file.create(file), platform::CreateResult::Created);
    }
    void start_run(int survey_mode, int samples = 1) {
        program.settings.survey_mode = survey_mode;
        program.settings.manual_samples = samples;
        program.derived.working_survey_mode = survey_mode;
        program.em.reset_for_run();
        program.em.manual_sampling = survey_mode == kManual && samples > 1;
        program.em.drawn = drawn_channels(InstrumentType::Em38Mk2, survey_mode, program.settings.channel_shown,
                                          program.settings.em_mode, program.settings.dipole_mode);
        program.run_status.state = RunState::Logging;
    }
    Em38Mk2Shown handle(const Em38Mk2Frame& f, platform::Tick tick = 5000) {
        return handle_em38mk2_reading(program, f, tick, ViewMode::Profile);
    }
    std::vector<std::string> records() const { return test::data_records(file); }

    test::TempDir dir{"zel-em38mk2-reading"};
    std::filesystem::path file;
    platform::ManualClock clock{1000};
    ProgramState program{kEm38Mk2Build, clock};
};

TEST_F(Em38Mk2ReadingTest, WhileLoggingEachFrameIsRecordedAsItsFourteenBytesAndPassedOn) {
    start_run(kAuto);
    program.settings.output_enabled = 1;
    program.settings.output_tag_data = 1;
    const Em38Mk2Shown shown = handle(frame(6, 0x8100), 4242);
    EXPECT_EQ(records(), std::vector<std::string>{bytes_of(frame(6, 0x8100)) + "        4242"});
    EXPECT_FLOAT_EQ(shown.decoded.a, 10.0f);
    EXPECT_EQ(shown.mode_text, "Mode:V");
    ASSERT_TRUE(shown.recorded);
    EXPECT_EQ(em38mk2_output(program, shown.decoded), "V    10.00     0.29     0.00     0.00\r\n");
}

// Outside Logging a reading is passed on every factor-th time (0.2 s at 47 ms: every fourth).
TEST_F(Em38Mk2ReadingTest, OutsideLoggingEveryFactorthReadingIsPassedOn) {
    start_run(kAuto);
    program.run_status.state = RunState::Monitor;
    program.settings.output_enabled = 1;
    program.settings.reading_interval = 0.2f;
    std::vector<bool> passed;
    for (int i = 0; i < 8; ++i) passed.push_back(em38mk2_output(program, handle(frame(6, 0x8100)).decoded).has_value());
    EXPECT_EQ(passed, (std::vector<bool>{false, false, false, true, false, false, false, true}));
    EXPECT_TRUE(records().empty());
}

// Two samples a reading: the record keeps the first frame's kind and status and holds the raw
// values averaged (0x8100 and 0x8200 give 0x8180), most significant byte first.
TEST_F(Em38Mk2ReadingTest, AManualReadingRecordsItsAveragedRawValues) {
    start_run(kManual, 2);
    EXPECT_FALSE(handle(frame(6, 0x8000)).sample_text) << "the reading waits for the operator's mark";
    const Em38Mk2Shown first = handle(frame(5, 0x8100));
    EXPECT_EQ(first.sample_text, "Sample 1   of 2  ");
    const Em38Mk2Shown second = handle(frame(6, 0x8200), 7000);
    ASSERT_TRUE(second.recorded);
    Em38Mk2Frame averaged = frame(5, 0x8180);
    EXPECT_EQ(records(), std::vector<std::string>{bytes_of(averaged) + "        7000"});
    EXPECT_FLOAT_EQ(second.decoded.a, 15.0f);  // the mean of 10 and 20
}

TEST_F(Em38Mk2ReadingTest, NothingIsRecordedWhileCalibrating) {
    start_run(kAuto);
    Em38Mk2Calibration(program.em38mk2.calibration).start(clock.tick());
    const Em38Mk2Shown shown = handle(frame(6, 0x8100));
    ASSERT_TRUE(shown.calibration);
    EXPECT_EQ(shown.calibration->message, "Vertical Calibration");
    EXPECT_TRUE(records().empty());
    EXPECT_FALSE(shown.recorded);
}

// While the factors stand at 0 for a calibration, the settings file keeps those in force before.
TEST_F(Em38Mk2ReadingTest, TheSettingsFileKeepsTheFactorsInForceWhileCalibrating) {
    const Em38Mk2Factors before{0.5f, 0.25f, -0.5f, 0.125f, 1.0f, -2.0f};
    program.em38mk2.saved_factors = before;
    program.settings.em38mk2_calibration = {};
    EXPECT_EQ(settings_to_store(program).em38mk2_calibration, Em38Mk2Factors{}) << "no calibration runs";
    Em38Mk2Calibration(program.em38mk2.calibration).start(clock.tick());
    EXPECT_EQ(settings_to_store(program).em38mk2_calibration, before);
}

}  // namespace
}  // namespace zel

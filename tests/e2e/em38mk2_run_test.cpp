// The EM38-MK2's calibration with the whole program on a meter played by zel-devsim that lies
// vertical and is turned horizontal: a calibration that succeeds records and saves its factors,
// one that sees too few frames puts the factors in force before back.
#include "app/commands/logging_commands.h"
#include "app/data_file/data_file_creation.h"
#include "app/data_file/data_file_values.h"
#include "core/records/header_records.h"
#include "core/run/run_state.h"
#include "device_run.h"
#include "instruments/em38mk2/em38mk2_family.h"
#include "instruments/em38mk2/em38mk2_frame.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

constexpr Em38Mk2Factors kBefore{0.5f, 0.25f, -0.5f, 0.125f, 1.0f, -2.0f};

class Em38Mk2Run : public DeviceRunTest {
protected:
    Em38Mk2Run() : DeviceRunTest("zel-em38mk2-run") {}

    // The run in Stand By with a data file open and the factors as before the command.
    void start_with_file(std::vector<std::string> options) {
        start(kEm38Mk2Build, kEm38Mk2Family, std::move(options));
        AppState& app = program->app();
        app.settings.em38mk2_calibration = kBefore;
        const std::string path = "My Documents\\DATAZEL38MK2\\CAL.382";
        program->files().create_folder("My Documents\\DATAZEL38MK2");
        ASSERT_EQ(create_data_file(app, program->files(), path, run_facts(app)).outcome, DataFileCreation::Created);
        file = program->files().host_path(path);
        app.run_status.state = RunState::StandBy;
    }
    bool calibrate() {
        run_logging_command(program->app(), CommandCode::CalibrateEm38Mk2);
        return program->run_until([&] { return program->app().em38mk2.calibration.state == CalibrationState::Idle; },
                                  20s);
    }
    std::vector<std::string> calibration_records() {
        std::vector<std::string> records;
        for (const std::string& r : data_records(file))
            if (r[0] == 'O') records.push_back(r);
        return records;
    }

    std::filesystem::path file;
};

TEST_F(Em38Mk2Run, ASuccessfulCalibrationRecordsAndSavesItsFactors) {
    start_with_file({"--horizontal-after", "3"});
    ASSERT_TRUE(calibrate());
    const AppState& app = program->app();
    EXPECT_EQ(program->watch.shown.front().caption, "CALIBRATION");
    const Em38Mk2Factors& after = app.settings.em38mk2_calibration;
    EXPECT_NE(after, kBefore);
    EXPECT_EQ(app.em38mk2.previous_factors, kBefore);
    // The header's six records, then the calibration's: c4, c5, c0.. with the factors before.
    const std::vector<std::string> records = calibration_records();
    ASSERT_EQ(records.size(), 12u);
    const auto pairs = em38mk2_calibration_pairs(after, kBefore);
    for (std::size_t k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const auto expected = em38mk2_calibration_record(static_cast<int>(k + 1), pairs[k][0], pairs[k][1]);
        EXPECT_EQ(records[6 + k], std::string(expected.data(), expected.size() - 1));
    }
    Settings stored = default_settings(kEm38Mk2Build);
    ASSERT_EQ(app.settings_file->load(stored), LoadOutcome::Loaded);
    // Saved at once, as the settings file writes a real: six decimals.
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(stored.em38mk2_calibration[k], after[k], 1e-5) << k;
    EXPECT_EQ(app.run.decimation_factor.load(), app.em38mk2.decimation_before_calibration);
    EXPECT_TRUE(app.display.view.speed_bar.visible());
}

// Ten frames a second give some 20 vertical frames in the 2 s: the calibration fails and the
// factors in force before the command come back; nothing is recorded.
TEST_F(Em38Mk2Run, ACalibrationWithTooFewFramesRestoresTheFactors) {
    start_with_file({"--rate", "10", "--horizontal-after", "3"});
    ASSERT_TRUE(calibrate());
    EXPECT_EQ(program->app().settings.em38mk2_calibration, kBefore);
    EXPECT_EQ(calibration_records().size(), 6u) << "the header's only";
}

}  // namespace
}  // namespace zel::test

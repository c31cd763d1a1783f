// The EM38-MK2 with the whole program on a meter played by zel-devsim: a calibration that succeeds
// records and saves its factors, one that sees too few frames or never sees the meter turned puts
// the factors in force before back; the output port carries a line per reading and, read by
// nobody, holds nothing up.
#include <fstream>
#include <sstream>

#include "app/commands/logging_commands.h"
#include "app/data_file/data_file_creation.h"
#include "app/data_file/data_file_values.h"
#include "core/records/header_records.h"
#include "core/run/run_state.h"
#include "device_run.h"
#include "instruments/em38mk2/em38mk2_family.h"
#include "instruments/em38mk2/em38mk2_frame.h"
#include "instruments/em38mk2/em38mk2_output.h"
#include "logged_run.h"
#include "tests/support/pseudo_terminal.h"

namespace zel::test {
namespace {

using namespace std::chrono_literals;

constexpr Em38Mk2Factors kBefore{0.5f, 0.25f, -0.5f, 0.125f, 1.0f, -2.0f};

class Em38Mk2Run : public DeviceRunTest {
protected:
    Em38Mk2Run() : DeviceRunTest("zel-em38mk2-run") {}

    // The run in Stand By with a data file open and the factors as before the command.
    void start_with_file(std::vector<std::string> options, const std::vector<platform::PortMapping>& more_ports = {},
                         const std::function<void(Settings&)>& settings = {}) {
        start(kEm38Mk2Build, kEm38Mk2Family, std::move(options), more_ports, settings);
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

// A meter that lies vertical throughout: after the 2 s of vertical frames the calibration waits a
// minute for the turn, then fails and the factors come back. The minute is skipped in steps shorter
// than the watchdog's second of silence, while the frames keep coming.
TEST_F(Em38Mk2Run, AMeterNeverTurnedFailsAfterAMinute) {
    start_with_file({});
    run_logging_command(program->app(), CommandCode::CalibrateEm38Mk2);
    const CalibrationData& calibration = program->app().em38mk2.calibration;
    ASSERT_TRUE(program->run_until([&] { return calibration.state == CalibrationState::Waiting; }, 5s));
    const LoggingView& view = program->app().display.view;
    EXPECT_FALSE(view.speed_bar.visible());
    EXPECT_FALSE(view.drawing.speed_bar_on) << "the status line would keep showing the speed";
    for (int skipped = 0; skipped < 61'000 && calibration.state == CalibrationState::Waiting; skipped += 250) {
        clock.skip(250);
        program->run_for(30);
    }
    ASSERT_TRUE(program->run_until([&] { return calibration.state == CalibrationState::Idle; }, 5s));
    EXPECT_EQ(program->app().settings.em38mk2_calibration, kBefore);
    EXPECT_EQ(calibration_records().size(), 6u) << "the header's only";
    EXPECT_TRUE(view.speed_bar.visible());
    EXPECT_TRUE(view.drawing.speed_bar_on);
}

class Em38Mk2Output : public Em38Mk2Run {
protected:
    // The output port COM3 on a pseudo-terminal, tagged lines, the run in Stand By and then Logging
    // at decimation 1; the meter's frames are kept in `sent`.
    void start_logging(std::vector<std::string> options) {
        options.insert(options.end(), {"--sent", sent.string()});
        start_with_file(std::move(options), {{3, output.path()}}, [](Settings& s) {
            s.output_enabled = 1;
            s.output_tag_data = 1;
            s.output_port = 2;
            s.em38mk2_type = 2;
            s.survey_mode = 0;
            s.reading_interval = 0.02f;
        });
        go_command(program->app());
        ASSERT_EQ(program->app().run_status.state, RunState::Logging);
    }
    std::vector<std::string> sent_frames() const {
        std::ifstream in(sent, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<std::string> frames;
        Em38Mk2Framer framer;
        for (char c : bytes.str())
            if (const auto f = framer.feed(static_cast<std::uint8_t>(c)))
                frames.emplace_back(reinterpret_cast<const char*>(f->data()), f->size());
        return frames;
    }
    std::vector<std::string> recorded_readings() {
        std::vector<std::string> readings;
        for (const std::string& r : data_records(file))
            if (r[0] == 'T' || r[0] == 't') readings.push_back(r.substr(0, kEm38Mk2FrameBytes));
        return readings;
    }

    PseudoTerminal output;
    std::filesystem::path sent = scratch / "meter.bin";
};

// Each frame recorded while Logging goes out as its line, the tagged type-2 line of the frame as
// decoded with the factors in force, in the order the frames came.
TEST_F(Em38Mk2Output, EveryRecordedReadingGoesOutAsItsLine) {
    ASSERT_TRUE(output.ok());
    start_logging({"--rate", "40"});
    std::string received;
    const auto until = std::chrono::steady_clock::now() + 2s;
    while (std::chrono::steady_clock::now() < until) {
        program->run_for(50);
        received += output.receive(1 << 16, 10);
    }
    pause_command(program->app());
    program->run_for(200);
    received += output.receive(1 << 16, 100);
    const std::vector<std::string> readings = recorded_readings();
    ASSERT_GE(readings.size(), 40u);
    std::string expected;
    for (const std::string& r : readings) {
        const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(r.data()), r.size());
        expected += em38mk2_output_line(decode_em38mk2_frame(bytes, 2, kBefore), 2, true);
    }
    // Stand By sent lines of its own before "&Go" and may after the pause: the Logging lines are
    // one stretch of what came out.
    EXPECT_NE(received.find(expected), std::string::npos)
        << "recorded " << readings.size() << " readings, received " << received.size() << " bytes";
}

// A device on the output port that reads nothing fills the line's buffer within a second; the run
// goes on recording every frame the meter sent, once and in order.
TEST_F(Em38Mk2Output, AnOutputPortNobodyReadsHoldsNothingUp) {
    ASSERT_TRUE(output.ok());
    start_logging({"--rate", "400"});
    program->run_for(4000);
    pause_command(program->app());
    program->run_for(300);
    devices.reset();  // the meter stops: `sent` is whole
    const std::vector<std::string> readings = recorded_readings();
    const std::vector<std::string> frames = sent_frames();
    ASSERT_GE(readings.size(), 1000u) << "four hundred frames a second for 4 s";
    const auto first = std::find(frames.begin(), frames.end(), readings.front());
    ASSERT_NE(first, frames.end());
    const std::vector<std::string> stretch(first, first + static_cast<long>(std::min<std::size_t>(
                                                                readings.size(), frames.end() - first)));
    EXPECT_EQ(readings, stretch) << "a frame lost or recorded twice while the output port was full";
}

}  // namespace
}  // namespace zel::test

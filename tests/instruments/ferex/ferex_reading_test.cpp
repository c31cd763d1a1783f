// What the Ferex handler does with one frame: the reading record with the raw bytes, the station
// moved on once per cycle of the probes, the profile moved on once per cycle, the probe marks,
// and the level-bar window painted whole every 20th frame.
#include "instruments/ferex/ferex_reading.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

using namespace std::string_literals;

// Builds a frame for probe 1 to 4 with (probe - 1) in bits 4 and 5 of the start byte, so probe 3
// gives 0xA0. The low nibble stays zero, so the counts are high x 128 + low.
std::vector<std::uint8_t> probe_frame(int probe, std::uint8_t high, std::uint8_t low) {
    return {static_cast<std::uint8_t>(0x80 | (probe - 1) << 4), high, low, 0x03};
}

class FerexReadingTest : public ::testing::Test {
protected:
    // Each test gets its own new data file, with the station at 10.0 and a step of 0.5, so a
    // single move shows as 10.00 turning into 10.50.
    FerexReadingTest() {
        file = dir.path() / "SURVEY.FRX";
        EXPECT_EQ(program.data_file.create(file), platform::CreateResult::Created);
        program.derived.current_station = 10.0;
        program.derived.station_increment = 0.5;
    }

    FerexShown handle(const std::vector<std::uint8_t>& frame, platform::Tick tick = 0,
                      ViewMode view = ViewMode::Profile) {
        return handle_ferex_frame(program, frame, tick, view);
    }

    test::TempDir dir{"zel-ferex-reading"};
    std::filesystem::path file;
    platform::ManualClock clock{1000};
    ProgramState program{kFerexBuild, clock};
};

// Only the second report of probe 1 moves the station and asks the profile to scroll; every frame
// still counts as a reading, six in all.
TEST_F(FerexReadingTest, FourProbesMoveTheStationAndTheProfileOnWhenTheFirstReportsAgain) {
    program.run_status.state = RunState::Logging;
    struct Step {
        int probe;
        const char* station;
        ProfileScroll scroll;
    };
    const Step steps[] = {
        {1, "10.00      ", ProfileScroll::Stay}, {2, "10.00      ", ProfileScroll::Stay},
        {3, "10.00      ", ProfileScroll::Stay}, {4, "10.00      ", ProfileScroll::Stay},
        {1, "10.50      ", ProfileScroll::Move}, {2, "10.50      ", ProfileScroll::Stay},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.probe);
        const FerexShown shown = handle(probe_frame(s.probe, 0, static_cast<std::uint8_t>(s.probe)));
        EXPECT_EQ(shown.probe, s.probe);
        EXPECT_EQ(shown.station_text, s.station);
        EXPECT_TRUE(shown.profile_row.has_value());
        EXPECT_EQ(shown.scroll, s.scroll);
    }
    EXPECT_EQ(program.counters.reading_counter, 6);
}

// A probe that is missing from the array does not hold the cycle up: probe 1 reporting again is
// enough, and a cycle may start with any probe.
TEST_F(FerexReadingTest, ACycleEndsWhicheverProbeReportsAgain) {
    program.run_status.state = RunState::Logging;
    std::vector<std::string> stations;
    // In the order 1, 2, 1, 2, 2, the third frame repeats probe 1 and the last repeats probe 2, so
    // each of them moves the station by 0.5.
    for (int probe : {1, 2, 1, 2, 2}) stations.push_back(*handle(probe_frame(probe, 0, 1)).station_text);
    EXPECT_EQ(stations,
              (std::vector<std::string>{"10.00      ", "10.00      ", "10.50      ", "10.50      ", "11.00      "}));
}

// Each record is T, the probe digit, the four frame bytes as they came, the reading in ten
// characters, and the tick right-aligned in ten.
TEST_F(FerexReadingTest, TheReadingRecordKeepsTheFrameBytesAsTheyCame) {
    program.run_status.state = RunState::Logging;
    handle({0x85, 0x12, 0x34, 0x03}, 4242);
    handle({0x90, 0x00, 0x00, 0x03}, 4250);
    EXPECT_EQ(test::data_records(file), (std::vector<std::string>{"T1\x85\x12\x34\x03-22766.976      4242"s,
                                                                  "T2\x90\x00\x00\x03     0.000      4250"s}));
}

// Monitor and StandBy still decode and show the reading and mark the probe present. They write no
// record, move no station and give no profile row.
TEST_F(FerexReadingTest, OutsideLoggingAFrameIsShownButNotRecorded) {
    for (const RunState state : {RunState::Monitor, RunState::StandBy}) {
        program.run_status.state = state;
        const FerexShown shown = handle(probe_frame(3, 0x10, 0), 0);
        EXPECT_EQ(shown.probe, 3);
        // High byte 0x10 is 16 x 128 = 2048 counts, and 2048 x 0.128 = 262.144.
        EXPECT_EQ(shown.reading_text, "    262.144");
        EXPECT_FALSE(shown.station_text.has_value());
        EXPECT_FALSE(shown.profile_row.has_value());
        EXPECT_TRUE(program.ferex.present[2]) << "the watchdog marks the probe's field all the same";
    }
    EXPECT_TRUE(test::data_records(file).empty());
    EXPECT_EQ(program.derived.current_station, 10.0);
    // Probe 1 never reported in this test, so its flag stays clear; only probe 3's field is
    // marked.
    EXPECT_FALSE(program.ferex.present[0]);
}

TEST_F(FerexReadingTest, RowsComeFromTheGroupScaleAndTheMapViewLeavesTheProfileAlone) {
    program.run_status.state = RunState::Logging;
    program.settings.profile_max = 100.0f;
    program.derived.group1.profile_factor = 2.0f;
    program.derived.group1.bar_factor = 0.5f;
    // 0x0100 = 256 counts, 32.768: rows trunc((100 - 32.768) x factor).
    const FerexShown shown = handle(probe_frame(1, 0x02, 0x00));
    EXPECT_EQ(shown.profile_row, 134);
    EXPECT_EQ(shown.bar_row, 33);

    // This frame begins the new cycle without drawing a profile. The next frame in Profile view,
    // although it is only probe 2 in that cycle, is the one that reports Move.
    handle(probe_frame(1, 0x02, 0x00), 0, ViewMode::Map);  // a new cycle, drawn nowhere
    const FerexShown back = handle(probe_frame(2, 0x02, 0x00));
    EXPECT_EQ(back.scroll, ProfileScroll::Move) << "the profile moves on once it is shown again";
}

TEST_F(FerexReadingTest, TheLevelBarWindowIsPaintedWholeEveryTwentiethFrame) {
    std::vector<int> repainted;
    // The run state alternates between Monitor and Logging and n % 4 + 1 cycles the probes, so the
    // count of 20 runs over every frame whatever its state or probe.
    for (int n = 1; n <= 45; ++n) {
        program.run_status.state = n % 2 == 0 ? RunState::Logging : RunState::Monitor;
        if (handle(probe_frame(n % 4 + 1, 0, 1)).repaint_bars) repainted.push_back(n);
    }
    EXPECT_EQ(repainted, (std::vector<int>{20, 40}));
}

}  // namespace
}  // namespace zel

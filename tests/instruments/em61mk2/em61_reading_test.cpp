// What the EM61-MK2 and EM61 handlers do with one frame: normalisation, nulling and its offset
// records, the record decision by kind and survey mode, and what the status line is given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "instruments/em61/em61_reading.h"
#include "instruments/em61mk2/em61mk2_reading.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

// Data bytes of a frame: kind, gain 0, channels 100, 200, 300, 400, reference 3000, battery 80,
// the 0x7F. Channel 1's high byte is 0x00: binary bytes must reach the record as they are.
std::vector<std::uint8_t> mk2_frame(char kind) {
    return {static_cast<std::uint8_t>(kind), 0, 0, 100, 0, 200, 1, 44, 1, 144, 0x0B, 0xB8, 80, 0x7F};
}

class Em61ReadingTest : public ::testing::Test {
protected:
    void open_file(ProgramState& program) {
        file = dir.path() / "READINGS.P61";
        ASSERT_EQ(program.data_file.create(file), platform::CreateResult::Created);
    }
    std::vector<std::string> records() const { return test::data_records(file); }

    test::TempDir dir{"zel-em61-reading"};
    std::filesystem::path file;
    platform::ManualClock clock{1000};
};

TEST_F(Em61ReadingTest, NormalisationCountsNinetyEightFramesAndLetsTheOperatorOnNearTheEnd) {
    ProgramState program{kEm61Mk2Build, clock};
    program.em61.phase = InstrumentPhase::Normalising;
    std::vector<int> progress;
    std::vector<bool> enabled;
    for (int i = 0; i < 98; ++i) {
        const Em61Mk2Shown shown = handle_em61mk2_frame(program, mk2_frame('T'), 0, ViewMode::Profile);
        ASSERT_EQ(shown.phase, Em61Mk2Shown::Phase::Normalising);
        progress.push_back(shown.progress);
        enabled.push_back(shown.enable_monitor_buttons);
    }
    EXPECT_EQ(progress[0], 1);
    EXPECT_EQ(progress[88], 90);
    EXPECT_FALSE(enabled[88]);
    EXPECT_TRUE(enabled[89]) << "91 of 98 is past ninety percent";
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(program.em61.phase, InstrumentPhase::Measuring);
    const Em61Mk2Shown shown = handle_em61mk2_frame(program, mk2_frame('T'), 0, ViewMode::Profile);
    EXPECT_EQ(shown.phase, Em61Mk2Shown::Phase::Measuring);
}

// Unmarked frames are recorded outside Manual; in Manual only the first of a run of marked ones.
TEST_F(Em61ReadingTest, TheRecordDecisionFollowsKindAndSurveyMode) {
    struct Case {
        int survey_mode;
        std::string kinds;
        std::string recorded;  // the kinds of the records written, in order
    };
    const Case cases[] = {
        {0, "TDMN", "TDMN"},
        {1, "TEQ", "TEQ"},
        {2, "TMMMTNTP", "MNP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kinds);
        ProgramState program{kEm61Mk2Build, clock};
        open_file(program);
        program.settings.survey_mode = c.survey_mode;
        program.run_status.state = RunState::Logging;
        for (char kind : c.kinds) handle_em61mk2_frame(program, mk2_frame(kind), 4242, ViewMode::Profile);
        std::string kinds;
        for (const std::string& r : records()) kinds += r[0];
        EXPECT_EQ(kinds, c.recorded);
        program.data_file.close();
        std::filesystem::remove(file);
    }
}

TEST_F(Em61ReadingTest, ARecordedFrameKeepsItsBytesAndTheTriggerTickAndMovesTheStation) {
    ProgramState program{kEm61Mk2Build, clock};
    open_file(program);
    program.run_status.state = RunState::Logging;
    program.derived.station_increment = 0.5;
    program.counters.station_started = true;
    const Em61Mk2Shown shown = handle_em61mk2_frame(program, mk2_frame('T'), 4242, ViewMode::Profile);
    const std::vector<std::string> r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].substr(0, 10), std::string("T\0\0d\0\xC8\x01\x2C\x01\x90", 10));
    EXPECT_EQ(r[0].substr(13, 3), "\x0B\xB8P") << "the received reference and battery after the average";
    EXPECT_EQ(r[0].substr(16), "      4242");
    EXPECT_EQ(program.counters.reading_counter, 1);
    ASSERT_TRUE(shown.recorded);
    EXPECT_EQ(shown.recorded->station_text, "0.50       ");
    EXPECT_EQ(shown.battery_text, "B:12.00V");
    EXPECT_EQ(shown.channel4_label, '4');
    EXPECT_EQ(shown.marker, ' ');
    // Not Logging: shown, not recorded.
    program.run_status.state = RunState::StandBy;
    EXPECT_FALSE(handle_em61mk2_frame(program, mk2_frame('D'), 1, ViewMode::Profile).recorded);
    EXPECT_EQ(records().size(), 1u);
}

TEST_F(Em61ReadingTest, TheBluVariantShowsThreeChannelsWithoutAFourthLabel) {
    ProgramState program{kEm61Mk2BluBuild, clock};
    const Em61Mk2Shown shown = handle_em61mk2_frame(program, mk2_frame('N'), 0, ViewMode::Profile);
    EXPECT_EQ(shown.channels, 3);
    EXPECT_FALSE(shown.channel4_label);
    EXPECT_EQ(shown.marker, 'M');
}

// A nulling that completes in Stand By writes one offset record per channel with the new offsets
// and those before; completed while Logging it writes none (the next line block carries them).
TEST_F(Em61ReadingTest, ANullingCompletedInStandByWritesItsOffsetRecords) {
    for (const RunState state : {RunState::StandBy, RunState::Logging}) {
        ProgramState program{kEm61Build, clock};
        open_file(program);
        program.run_status.state = state;
        program.em61.offsets = {1.5f, -2.0f, 0.0f, 0.0f};
        program.em61.phase = InstrumentPhase::Nulling;
        program.em61.nulling.start();
        const std::string frame = "T\x15  8.0 16.0124";  // "H" range: 1.5 and 3.0
        Em61Shown shown;
        for (int i = 0; i < 51; ++i) shown = handle_em61_frame(program, frame, ViewMode::Profile);
        EXPECT_EQ(shown.nulling_count, 50);
        EXPECT_EQ(program.em61.phase, InstrumentPhase::Measuring);
        EXPECT_EQ(program.em61.offsets[0], 1.5f);
        EXPECT_EQ(program.em61.offsets[1], 3.0f);
        const std::vector<std::string> r = records();
        if (state == RunState::StandBy) {
            ASSERT_EQ(r.size(), 2u);
            EXPECT_EQ(r[0], "O     1.50      1.50      ");
            EXPECT_EQ(r[1], "O     3.00     -2.00      ");
        } else {
            EXPECT_TRUE(r.empty());
        }
        program.data_file.close();
        std::filesystem::remove(file);
    }
}

TEST_F(Em61ReadingTest, AnEm61FrameIsRecordedAsTextAndShownWithItsRangeAndMarker) {
    ProgramState program{kEm61Build, clock};
    open_file(program);
    program.run_status.state = RunState::Logging;
    clock.set_tick(777);
    const Em61Shown shown = handle_em61_frame(program, "M\x08 10.0 20.0124", ViewMode::Profile);
    EXPECT_EQ(records(), (std::vector<std::string>{"M\x08 10.0 20.0124        777"}));
    EXPECT_EQ(shown.reading_texts[0], "   150.0") << "\"L\" range 0.75, code 8: channel 1 times 20";
    EXPECT_EQ(shown.reading_texts[1], "    15.0");
    EXPECT_EQ(shown.gain_text, "Gain: L");
    EXPECT_EQ(shown.battery_text, "B:12.40V");
    EXPECT_EQ(shown.marker, 'M');
    ASSERT_TRUE(shown.recorded);
    EXPECT_FALSE(shown.recorded->beep) << "the EM61 does not beep";
    // While Logging in Manual the marker field stays blank.
    program.settings.survey_mode = 2;
    EXPECT_EQ(handle_em61_frame(program, "M\x08 10.0 20.0124", ViewMode::Profile).marker, ' ');
}

}  // namespace
}  // namespace zel

// What the F3 handler does with one sentence: the record of its six bytes and the F3 sentence
// tick while Logging, the station and the profile's step, and what the status line is given.
#include "instruments/f3/f3_reading.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/catalogue/catalogue.h"
#include "core/program_state.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

// Channel 1 0x1103 (4355), channel 2 0xFF00 (-256): a 0x03 and a 0x00 among the bytes.
const std::string kSentence("T\x03\x03\x11\x00\xFF", 6);
// Differs from kSentence only in its first byte, the kind 'M'.
const std::string kMarked("M\x03\x03\x11\x00\xFF", 6);

class F3ReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With this type setting the EM61/F3 build handles sentences as F3 readings.
        program.settings.em61mk2_type = kEm61Mk2TypeMineLabF3;
        program.settings.profile_max = 500.0f;
        program.derived.group1 = {0.1f, 0.05f};
        program.derived.current_station = 10.0;
        program.derived.station_increment = 0.5;
        file = dir.path() / "READINGS.P61";
        ASSERT_EQ(program.data_file.create(file), platform::CreateResult::Created);
    }
    std::vector<std::string> records() const { return test::data_records(file); }

    test::TempDir dir{"zel-f3-reading"};
    std::filesystem::path file;
    platform::ManualClock clock{1000};
    ProgramState program{kEm61F3Build, clock};
};

// Each record is the six sentence bytes, 10 blanks, then a 10-character right-aligned tick, for a
// 26-character record.
TEST_F(F3ReadingTest, WhileLoggingEachSentenceIsRecordedWithItsBytesAndTickAndMovesTheStation) {
    program.run_status.state = RunState::Logging;
    const F3Shown first = handle_f3_reading(program, kSentence, 4242, ViewMode::Profile);
    const F3Shown second = handle_f3_reading(program, kMarked, 4300, ViewMode::Map);

    const std::vector<std::string> r = records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0], kSentence + std::string(10, ' ') + "      4242");
    EXPECT_EQ(r[1], kMarked + std::string(10, ' ') + "      4300");
    // The counter rises once for each recorded sentence.
    EXPECT_EQ(program.counters.reading_counter, 2);

    ASSERT_TRUE(first.recorded);
    EXPECT_EQ(first.recorded->station_text, "10.00      ") << "a line's first reading lies at its start";
    EXPECT_TRUE(first.recorded->scroll_step);
    EXPECT_FALSE(first.recorded->beep);
    ASSERT_TRUE(second.recorded);
    EXPECT_EQ(second.recorded->station_text, "10.50      ");
    // The second reading is handled in the Map view, so no profile scroll step is given while the
    // station still advances to 10.50.
    EXPECT_FALSE(second.recorded->scroll_step) << "the profile moves only in its own view";
}

TEST_F(F3ReadingTest, OutsideLoggingASentenceIsOnlyShown) {
    for (const RunState state : {RunState::Monitor, RunState::StandBy}) {
        program.run_status.state = state;
        const F3Shown shown = handle_f3_reading(program, kSentence, 1, ViewMode::Profile);
        EXPECT_FALSE(shown.recorded);
    }
    EXPECT_TRUE(records().empty());
    // The station only advances when a reading is recorded.
    EXPECT_EQ(program.derived.current_station, 10.0);
}

TEST_F(F3ReadingTest, ValuesRowsAndMarker) {
    const F3Shown plain = handle_f3_reading(program, kSentence, 1, ViewMode::Profile);
    EXPECT_EQ(plain.channels, (std::array<std::int16_t, 2>{4355, -256}));
    EXPECT_EQ(plain.reading_texts[0], "   4355");
    EXPECT_EQ(plain.reading_texts[1], "   -256");
    // trunc((500 - v) * factor) in single precision
    EXPECT_EQ(plain.profile_rows, (std::array<int, 2>{-385, 75}));
    // Rows truncate toward zero: (500 - 4355) x 0.1 = -385.5 gives -385, 756 x 0.1 = 75.6 gives
    // 75; for bars, -3855 x 0.05 = -192.75 gives -192, and 756 x 0.05 = 37.8 gives 37.
    EXPECT_EQ(plain.bar_rows, (std::array<int, 2>{-192, 37}));
    EXPECT_FALSE(plain.marked);
    // Only the kind byte 'M' marks a sentence; the channel bytes are the same as in kSentence.
    EXPECT_TRUE(handle_f3_reading(program, kMarked, 1, ViewMode::Profile).marked);
}

}  // namespace
}  // namespace zel

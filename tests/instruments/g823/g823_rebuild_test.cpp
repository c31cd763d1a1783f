/*
 * Writes G823 reading sentences to a record file through RecordWriter. It then checks that
 * rebuild_profile with g823_rebuild_family reassembles each sentence from its records and makes
 * one channel per sensor. A point's row comes from the RowScale {500, 0.1}, and its x places the
 * newest reading rightmost. Sensor counts outside one to six give no channel points.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/records/reading_records.h"
#include "core/records/record_writer.h"
#include "instruments/profile_rebuild/profile_rebuild.h"

namespace zel {

// Lets gtest print a RebuildPoint as "(x, row)" in failure messages.
void PrintTo(const RebuildPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.row << ")";
}

namespace {

namespace fs = std::filesystem;
using Points = std::vector<RebuildPoint>;

// The record length the rebuild reads the file with.
constexpr std::size_t R = kLongRecord;

std::string block(char flag, int value, int signal) {
    char text[20];
    // A 16-character block: flag, value right-aligned in nine places, and signal right-aligned in
    // four.
    std::snprintf(text, sizeof text, "%c%9d,%4d,", flag, value, signal);
    return text;
}

class G823RebuildTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "zel-g823-rebuild-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        // All eight channels shown, so an unexpected channel would appear rather than be hidden.
        view.shown = {true, true, true, true, true, true, true, true};
        RecordWriter writer(file, InstrumentType::G823);
        HeaderValues header;
        header.type = InstrumentType::G823;
        header.header_tag = "ZEL823  W";
        header.version_digits = "202";
        LineBlockValues line;
        line.line_name = "1";
        ASSERT_EQ(writer.create_file(m_dir / "run.823", header, line, {2026, 12, 9, 14, 5, 7, 0}, 100),
                  platform::CreateResult::Created);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Each reading gets the next counter, from 1, and the same tick.
    void reading(const std::string& sentence) { records.write_reading_sentence(sentence, ++counter, 1000); }
    std::vector<TraceSegment> rebuild(int sensors) {
        return rebuild_profile(file, R, g823_rebuild_family(sensors, scale), view);
    }

    fs::path m_dir;
    platform::RecordFile file;
    RecordWriter records{file, InstrumentType::G823};
    std::int32_t counter = 0;
    RowScale scale{500.0f, 0.1f};
    RebuildView view;
};

// Marked and plain readings alike, each sentence spread over its continuation records; a
// sentence longer than its sensors' blocks is cut after them, so the blocks beyond never count.
TEST_F(G823RebuildTest, EachSensorIsAChannelOfTheReassembledSentence) {
    reading("T" + block('0', 100, 11) + block('0', 300, 22) + block('0', 900, 33));
    reading("M" + block('0', 200, 11) + block('1', 300, 22));
    // The second block is written out by hand, equal to block('0', 450, 22).
    reading("T" + block('0', 400, 11) + "0      450,  22,");
    const std::vector<TraceSegment> segments = rebuild(2);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].count, 3u);
    // Row is (500 − value) × 0.1, so 400 gives 10 and 100 gives 40. The newest point sits at x 167
    // and each older one 2 to its left.
    EXPECT_EQ(segments[0].channels[0], (Points{{167, 10}, {165, 30}, {163, 40}}));
    // The invalid sensor lies far below; the third block of the first sentence is not a channel.
    EXPECT_EQ(segments[0].channels[1], (Points{{167, 5}, {165, 10049}, {163, 20}}));
    EXPECT_TRUE(segments[0].channels[2].empty());
}

TEST_F(G823RebuildTest, SixSensorsFillSixChannelsAndOtherCountsNone) {
    std::string sentence = "T";
    for (int k = 0; k < 6; ++k) sentence += block('0', 100 * k, k);
    reading(sentence);
    std::vector<TraceSegment> segments = rebuild(6);
    ASSERT_EQ(segments.size(), 1u);
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(segments[0].channels[k], (Points{{167, static_cast<int>(50 - 10 * k)}})) << "sensor " << k + 1;
    // Seven sensors still give a segment, but every channel stays empty.
    segments = rebuild(7);
    ASSERT_EQ(segments.size(), 1u);
    for (const auto& channel : segments[0].channels) EXPECT_TRUE(channel.empty());
}

}  // namespace
}  // namespace zel

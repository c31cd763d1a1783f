// The EM38-MK2's profile read back from a real data file of 27-byte records: each reading decoded
// with the calibration factors in force when it was recorded, a station's readings in one column.
#include "instruments/em38mk2/em38mk2_rebuild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/records/header_records.h"
#include "core/records/line_block.h"
#include "core/records/reading_records.h"
#include "core/records/record_writer.h"
#include "tests/support/temp_dir.h"

namespace zel {

void PrintTo(const RebuildPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.row << ")";
}

namespace {

using Points = std::vector<RebuildPoint>;

// Every raw value of the second pair 0x8000 (0), of the first pair 0x8100 (A 10, B 0.28819).
Em38Mk2Frame frame(char kind, std::uint8_t status) {
    return {static_cast<std::uint8_t>(kind), status, 0x80, 0x00, 0x80, 0x00, 0x81, 0x00, 0x81, 0x00, 0, 0, 0, 0};
}

class Em38Mk2RebuildTest : public ::testing::Test {
protected:
    Em38Mk2RebuildTest() {
        HeaderValues header;
        header.type = InstrumentType::Em38Mk2;
        header.em38mk2_type = 2;
        LineBlockValues line;
        line.line_name = "1";
        EXPECT_EQ(writer.create_file(path, header, line, {2026, 12, 14, 9, 0, 0, 0}, 10),
                  platform::CreateResult::Created);
        view.shown.fill(true);
    }

    void reading(const Em38Mk2Frame& bytes) { writer.write(em38mk2_reading_record(bytes, ++tick)); }

    std::vector<TraceSegment> rebuild(int type) {
        // A conductivity c lands on row 500 - c, an inphase i on (25 - i) x 4.
        const EmRowScales scales{{500.0f, 1.0f}, {500.0f, 1.0f}, {25.0f, 4.0f}, {25.0f, 4.0f}};
        return rebuild_profile(path, kLongRecord, em38mk2_rebuild_family(type, current, scales), view);
    }

    test::TempDir dir{"zel-em38mk2-rebuild"};
    std::filesystem::path path = dir / "SURVEY.M38";
    platform::RecordFile file;
    RecordWriter writer{file, InstrumentType::Em38Mk2};
    platform::Tick tick = 100;
    // c4 2.0 and c0 0.1 since the calibration in the middle of the line.
    Em38Mk2Factors current{0.1f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f};
    RebuildView view;
};

TEST_F(Em38Mk2RebuildTest, ReadingsBeforeACalibrationUseTheFactorsThenInForce) {
    reading(frame('t', 6));
    // The calibration records: the new factor, then the one it replaced.
    writer.write(em38mk2_calibration_record(1, 2.0, 0.5));  // c4
    writer.write(em38mk2_calibration_record(3, 0.1, 0.0));  // c0
    reading(frame('T', 6));
    reading(frame('2', 2));  // the station's second reading, horizontal

    const std::vector<TraceSegment> segments = rebuild(2);
    ASSERT_EQ(segments.size(), 1u);
    const TraceSegment& s = segments[0];
    EXPECT_EQ(s.count, 3u);
    // The "2" reading shares the "T" reading's column; "t" steps too.
    EXPECT_EQ(s.channels[0], (Points{{167, 488}, {165, 489}}));  // A 12, then 10.5
    EXPECT_EQ(s.channels[1], (Points{{167, 488}}));
    EXPECT_EQ(s.channels[2], (Points{{167, 99}, {165, 98}}));  // B 0.18819, then 0.28819
    EXPECT_EQ(s.channels[3], (Points{{167, 98}}));             // c2 was never set
    EXPECT_EQ(s.channels[4], (Points{{167, 500}, {165, 500}}));
    EXPECT_EQ(s.channels[5], (Points{{167, 500}}));
    EXPECT_EQ(s.channels[6], (Points{{167, 100}, {165, 100}}));
    EXPECT_EQ(s.channels[7], (Points{{167, 100}}));
}

// The first model fills no slot of the second coil pair; a record of another kind gives no point.
TEST_F(Em38Mk2RebuildTest, FirstModelLeavesTheSecondPairEmpty) {
    reading(frame('T', 6));
    reading(frame('X', 2));
    reading(frame('t', 2));
    const std::vector<TraceSegment> segments = rebuild(1);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].count, 2u);
    EXPECT_EQ(segments[0].channels[0], (Points{{165, 488}}));
    EXPECT_EQ(segments[0].channels[1], (Points{{167, 488}}));
    for (std::size_t c = 4; c < kRebuildChannels; ++c) EXPECT_TRUE(segments[0].channels[c].empty()) << c;
}

}  // namespace
}  // namespace zel

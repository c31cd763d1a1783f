// The EM family's profile read back from a data file: a station's readings share a column, a
// station record cuts every trace, a slot the frame left empty gives no point.
#include "instruments/em_family/em_rebuild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/program_state.h"
#include "core/records/reading_records.h"
#include "core/records/record_writer.h"
#include "display/logging_screen/profile_painting.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/painter.h"
#include "tests/support/temp_dir.h"

namespace zel {

void PrintTo(const RebuildPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.row << ")";
}

namespace {

using Points = std::vector<RebuildPoint>;

// EM31 frames in "Both": conductivity -0.25 x the first value, inphase -0.0025 x the second.
// With the scales below a conductivity c lands on row 500 - c and an inphase i on (25 - i) x 4.
const std::string kVertical = std::string("T") + '\x26' + " -400" + "-2000";    // slot 0: 100, slot 2: 5
const std::string kHorizontal = std::string("T") + '\x06' + " -800" + "-4000";  // slot 1: 200, slot 3: 10

class EmRebuildTest : public ::testing::Test {
protected:
    EmRebuildTest() {
        HeaderValues header;
        header.type = InstrumentType::Em31;
        LineBlockValues line;
        line.line_name = "1";
        EXPECT_EQ(writer.create_file(path, header, line, {2026, 12, 14, 9, 0, 0, 0}, 10),
                  platform::CreateResult::Created);
        view.shown.fill(true);
    }

    // A station's n-th reading starts with "T" for the first, then "2" to "6".
    void reading(const std::string& frame, char kind = 'T') {
        std::string record = frame;
        record[0] = kind;
        writer.write(em_family_reading_record(record, ++tick));
    }

    std::vector<TraceSegment> rebuild() {
        const EmRowScales scales{{500.0f, 1.0f}, {500.0f, 1.0f}, {25.0f, 4.0f}, {25.0f, 4.0f}};
        return rebuild_profile(path, kShortRecord, em_rebuild_family(decode, scales), view);
    }

    test::TempDir dir{"zel-em-rebuild"};
    std::filesystem::path path = dir / "SURVEY.E31";
    platform::RecordFile file;
    RecordWriter writer{file, InstrumentType::Em31};
    platform::Tick tick = 100;
    EmDecodeSettings decode{};
    RebuildView view;
};

TEST_F(EmRebuildTest, AStationsReadingsShareAColumnAndAStationRecordCuts) {
    reading(kVertical);
    reading(kHorizontal, '2');
    writer.write_station_record(1.0, 200);
    reading(kVertical);
    writer.write_comment(CommentKind::Comment, "fence", 300);
    reading(kHorizontal, '2');

    const std::vector<TraceSegment> segments = rebuild();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].count, 2u);
    EXPECT_EQ(segments[0].channels[0], (Points{{167, 400}}));
    EXPECT_EQ(segments[0].channels[1], (Points{{167, 300}}));
    EXPECT_EQ(segments[0].channels[2], (Points{{167, 80}}));
    EXPECT_EQ(segments[0].channels[3], (Points{{167, 60}}));
    // The "T" moved x to 165, the station record to 163.
    EXPECT_EQ(segments[1].channels[0], (Points{{163, 400}}));
    EXPECT_EQ(segments[1].channels[3], (Points{{163, 60}}));
    for (std::size_t c = 4; c < kRebuildChannels; ++c) EXPECT_TRUE(segments[1].channels[c].empty()) << c;
}

TEST_F(EmRebuildTest, OnlySlotsTheFrameFilledAndTheTypeConvertsGivePoints) {
    reading(kVertical);
    reading(kHorizontal);
    view.shown[3] = false;
    // Outside "Both" the EM31 fills an inphase slot only.
    decode.em_mode = 1;
    std::vector<TraceSegment> segments = rebuild();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_TRUE(segments[0].channels[0].empty());
    EXPECT_TRUE(segments[0].channels[1].empty());
    EXPECT_EQ(segments[0].channels[2], (Points{{165, 0}}));  // inphase -400 x -0.25 x 0.25: 25, the top row
    EXPECT_TRUE(segments[0].channels[3].empty());            // filled, but not shown

    // Type 5 fills slots 0 and 2 but converts none: no point, yet each reading takes its column.
    decode.type = InstrumentType::Type5;
    segments = rebuild();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].count, 2u);
    for (const Points& points : segments[0].channels) EXPECT_TRUE(points.empty());
}

TEST_F(EmRebuildTest, ReadingStopsAtTheLineAndAtTheLeftEdge) {
    EXPECT_TRUE(rebuild().empty());
    for (int i = 0; i < 100; ++i) {
        reading(kVertical);
        reading(kHorizontal, '2');
    }
    const std::vector<TraceSegment> segments = rebuild();
    ASSERT_EQ(segments.size(), 1u);
    // x runs 167, 165, ..., 1: 84 stations, two readings each.
    EXPECT_EQ(segments[0].count, 168u);
    for (std::size_t c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        ASSERT_EQ(segments[0].channels[c].size(), 84u);
        EXPECT_EQ(segments[0].channels[c].front().x, 167);
        EXPECT_EQ(segments[0].channels[c].back().x, 1);
    }
}

// Drawn, a slot's points are joined only across one step: a column the slot missed stays blank,
// as does a lone point (a line on itself paints nothing, as the live first point).
TEST(EmRebuiltDrawing, ASlotThatMissedAColumnLeavesAGap) {
    platform::ManualClock clock;
    ProgramState program{BuildConfig{.type = InstrumentType::Em31}, clock};
    program.settings.channel_thickness[0] = 1;
    program.em.drawn.drawn[0] = true;  // the run draws slot 0
    TraceSegment segment;
    segment.channels[0] = {{20, 10}, {18, 10}, {18, 11}, {14, 10}, {12, 10}, {8, 5}};
    platform::Bitmap bitmap({30, 20}, platform::colors::white);
    platform::Painter painter(bitmap);
    draw_rebuilt_traces(painter, program, {segment});

    std::vector<int> painted;
    for (int x = 0; x < bitmap.width(); ++x)
        for (int y = 0; y < bitmap.height(); ++y)
            if (bitmap.pixel(x, y) != platform::colors::white) painted.push_back(x);
    // 20 to 18 and down to row 11 (end points unpainted), then 14 to 12.
    EXPECT_EQ(painted, (std::vector<int>{13, 14, 18, 19, 20}));
}

}  // namespace
}  // namespace zel

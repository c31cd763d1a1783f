// The Ferex profile read back from its data file: one probe per record, x moving on only when a
// probe reports again, station records ending the traces, the reader's raw records passed over.
#include "instruments/ferex/ferex_rebuild.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/records/reading_records.h"
#include "core/records/record_writer.h"
#include "tests/support/temp_dir.h"

namespace zel {

void PrintTo(const RebuildPoint& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.row << ")";
}

namespace {

using Points = std::vector<RebuildPoint>;

std::vector<std::uint8_t> frame(int probe, std::uint32_t counts) {
    return {static_cast<std::uint8_t>(0x80 | (probe - 1) << 4 | (counts >> 14 & 0x0F)),
            static_cast<std::uint8_t>(counts >> 7 & 0x7F), static_cast<std::uint8_t>(counts & 0x7F), 0x03};
}

class FerexRebuildTest : public ::testing::Test {
protected:
    FerexRebuildTest() {
        HeaderValues header;
        header.type = InstrumentType::Ferex;
        EXPECT_EQ(writer.create_file(path, header, {}, {2026, 12, 13, 9, 0, 0, 0}, 10),
                  platform::CreateResult::Created);
        view.shown.fill(true);
    }

    // counts x 0.128 is the reading; with the scale below the row is 100 minus the reading.
    void reading(int probe, std::uint32_t counts) {
        const auto bytes = frame(probe, counts);
        writer.write(ferex_reading_record(probe, bytes, 0.0, 20));
    }

    std::vector<TraceSegment> rebuild() {
        return rebuild_profile(path, kLongRecord, ferex_rebuild_family({100.0f, 1.0f}), view);
    }

    test::TempDir dir{"zel-ferex-rebuild"};
    std::filesystem::path path = dir / "SURVEY.FRX";
    platform::RecordFile file;
    RecordWriter writer{file, InstrumentType::Ferex};
    RebuildView view;
};

TEST_F(FerexRebuildTest, AProbeReportingAgainMovesXAndAStationEndsTheTraces) {
    reading(1, 125);  // 16.0: row 84
    reading(2, 250);  // 32.0: row 68
    reading(3, 0);    // row 100
    reading(1, 0);
    reading(2, 125);
    writer.write(ferex_reading_record(0, std::vector<std::uint8_t>{0x90, 0x01, 0x03}, 0.0, 20));
    reading(3, 250);
    writer.write_station_record(5.0, 30);
    reading(1, 250);
    reading(2, 0);

    const std::vector<TraceSegment> segments = rebuild();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].channels[0], (Points{{167, 68}}));
    EXPECT_EQ(segments[0].channels[1], (Points{{167, 100}}));
    EXPECT_TRUE(segments[0].channels[2].empty());
    // After the station record x is 165: the second cycle there, the first two pixels further.
    EXPECT_EQ(segments[1].channels[0], (Points{{165, 100}, {163, 84}}));
    EXPECT_EQ(segments[1].channels[1], (Points{{165, 84}, {163, 68}}));
    EXPECT_EQ(segments[1].channels[2], (Points{{165, 68}, {163, 100}}));
    EXPECT_TRUE(segments[1].channels[3].empty());
}

TEST_F(FerexRebuildTest, ReadingStopsWhenXFallsBelowTheWindow) {
    view.sample_x = 2;
    for (int i = 0; i < 5; ++i) reading(1, 125);
    const std::vector<TraceSegment> segments = rebuild();
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].channels[0], (Points{{2, 84}, {0, 84}}));
}

}  // namespace
}  // namespace zel

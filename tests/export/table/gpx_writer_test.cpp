/*
 * Checks the GPX track output. One test reads a file back through OGR's GPX layers; the other
 * writes to a stream and compares the exact XML. Each started line becomes a track segment, and
 * only rows with a place become track points. A row's milliseconds since the epoch become the
 * point's UTC time.
 */
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>

#include "export/table/table_writer.h"
#include "tests/export/table/ogr_read.h"
#include "tests/export/table/sample_table.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

TEST(GpxWriter, TrackHasASegmentPerLineAndAPointPerPlacedRow) {
    test::TempDir dir;
    const auto path = dir / "track.gpx";
    auto writer = make_table_writer(ExportFormat::Gpx, path, test::sample_schema());
    test::write_sample(*writer);

    const auto dataset = test::open_vector(path);
    ASSERT_TRUE(dataset);
    OGRLayer* points = dataset->GetLayerByName("track_points");
    ASSERT_NE(points, nullptr);
    const auto features = test::features_of(*points);
    // The sample has three rows but only two of them are placed, so there are two track points.
    ASSERT_EQ(features.size(), 2u);

    const auto* first = features[0]->GetGeometryRef()->toPoint();
    EXPECT_NEAR(first->getX(), test::kFirstPlace.longitude, 1e-8);
    EXPECT_NEAR(first->getY(), test::kFirstPlace.latitude, 1e-8);
    // The first line started is segment 0; the second line is segment 1.
    EXPECT_EQ(features[0]->GetFieldAsInteger("track_seg_id"), 0);
    int year, month, day, hour, minute, zone;
    float second;
    ASSERT_TRUE(features[0]->GetFieldAsDateTime(features[0]->GetFieldIndex("time"), &year, &month, &day, &hour,
                                                &minute, &second, &zone));
    // A zone of 100 is OGR's flag for UTC; 1700000000123 ms gives 2023-11-14 22:13:20.123.
    EXPECT_EQ((std::array{year, month, day, hour, minute, zone}), (std::array{2023, 11, 14, 22, 13, 100}));
    EXPECT_FLOAT_EQ(second, 20.123f);

    const auto* third = features[1]->GetGeometryRef()->toPoint();
    EXPECT_NEAR(third->getY(), test::kThirdPlace.latitude, 1e-8);
    EXPECT_EQ(features[1]->GetFieldAsInteger("track_seg_id"), 1);
    // The third sample row has no time, so its point leaves the time field unset.
    EXPECT_FALSE(features[1]->IsFieldSetAndNotNull(features[1]->GetFieldIndex("time")));

    OGRLayer* tracks = dataset->GetLayerByName("tracks");
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(tracks->GetFeatureCount(), 1);
}

TEST(GpxWriter, LineWithoutPlacesLeavesNoSegmentAndTheNameIsEscaped) {
    TableSchema schema{{}, 32633, "fields <A&B>"};
    std::ostringstream out;
    auto writer = make_text_table_writer(ExportFormat::Gpx, out, schema);
    writer->start_line("1");
    writer->write({{}, {}, 0});
    writer->start_line("2");
    writer->write({{}, test::kFirstPlace, -1});  // a millisecond before the epoch
    writer->finish();
    // The track name is the schema's name escaped for XML, and coordinates are printed with eight
    // decimals. A time of -1 ms prints as the last millisecond of 1969.
    EXPECT_EQ(out.str(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<gpx version=\"1.1\" creator=\"zel-export\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
              "<trk>\n"
              "  <name>fields &lt;A&amp;B&gt;</name>\n"
              "  <trkseg>\n"
              "    <trkpt lat=\"48.75000000\" lon=\"15.00000000\"><time>1969-12-31T23:59:59.999Z</time></trkpt>\n"
              "  </trkseg>\n"
              "</trk>\n"
              "</gpx>\n");
}

}  // namespace
}  // namespace zel

/*
 * Writes tables through make_table_writer in the GDAL-backed formats (GeoJSON, GeoPackage, KML)
 * and reads each file back with the OGR helpers. The read-back checks the layer name, coordinate
 * system, field types, values and point geometry. Most tests write the shared three-row sample,
 * whose second row has no place and a NaN value. Others write many rows of one integer column,
 * write the same path twice, or use a schema with EPSG 0.
 */
#include <gtest/gtest.h>

#include <string>

#include "export/table/table_writer.h"
#include "tests/export/table/ogr_read.h"
#include "tests/export/table/sample_table.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

// Returns null both when the feature has no geometry and when it is not a point; wkbFlatten drops
// the Z/M flags, so a 3D point still counts as a point.
const OGRPoint* point_of(const OGRFeature& feature) {
    const OGRGeometry* geometry = feature.GetGeometryRef();
    if (geometry == nullptr || wkbFlatten(geometry->getGeometryType()) != wkbPoint) return nullptr;
    return geometry->toPoint();
}

// GeoJSON and GeoPackage: UTM points in the schema's zone, the columns as typed fields.
TEST(GdalWriter, UtmFormatsReadBackWithTheirZoneFieldsAndPoints) {
    test::TempDir dir;
    for (const char* name : {"table.geojson", "table.gpkg"}) {
        SCOPED_TRACE(name);
        const auto path = dir / name;
        // The format is chosen from the file name's ending, so the same assertions run over both
        // GeoJSON and GeoPackage.
        auto writer = make_table_writer(std::string(name).ends_with("gpkg") ? ExportFormat::GeoPackage
                                                                               : ExportFormat::GeoJson,
                                        path, test::sample_schema());
        test::write_sample(*writer);

        const auto dataset = test::open_vector(path);
        ASSERT_TRUE(dataset);
        ASSERT_EQ(dataset->GetLayerCount(), 1);
        OGRLayer& layer = *dataset->GetLayer(0);
        EXPECT_STREQ(layer.GetName(), "readings");
        ASSERT_NE(layer.GetSpatialRef(), nullptr);
        // The sample schema's EPSG code 32633 must come back as the layer's authority code.
        EXPECT_STREQ(layer.GetSpatialRef()->GetAuthorityCode(nullptr), "32633");

        const OGRFeatureDefn& defn = *layer.GetLayerDefn();
        ASSERT_EQ(defn.GetFieldCount(), 4);
        EXPECT_EQ(defn.GetFieldDefn(0)->GetType(), OFTString);
        // Either integer width is accepted for the station column, since the type read back can
        // differ between drivers.
        EXPECT_TRUE(defn.GetFieldDefn(1)->GetType() == OFTInteger64 || defn.GetFieldDefn(1)->GetType() == OFTInteger);
        EXPECT_EQ(defn.GetFieldDefn(2)->GetType(), OFTReal);

        const auto features = test::features_of(layer);
        ASSERT_EQ(features.size(), 3u);
        EXPECT_STREQ(features[0]->GetFieldAsString("line"), "L 1");
        EXPECT_EQ(features[0]->GetFieldAsInteger64("station"), 1);
        EXPECT_DOUBLE_EQ(features[0]->GetFieldAsDouble("value"), -3.25);
        // The first row's note is an empty cell; it may read back as null or as unset, and either
        // passes.
        EXPECT_TRUE(features[0]->IsFieldNull(defn.GetFieldIndex("note")) ||
                    !features[0]->IsFieldSet(defn.GetFieldIndex("note")));
        const OGRPoint* first = point_of(*features[0]);
        ASSERT_NE(first, nullptr);
        EXPECT_DOUBLE_EQ(first->getX(), test::kFirstPlace.easting);
        EXPECT_DOUBLE_EQ(first->getY(), test::kFirstPlace.northing);

        // The second sample row has no place, so it carries no geometry, and its NaN value reads
        // back as a null field.
        EXPECT_EQ(features[1]->GetGeometryRef(), nullptr);
        EXPECT_STREQ(features[1]->GetFieldAsString("note"), "a, b");
        EXPECT_TRUE(features[1]->IsFieldNull(defn.GetFieldIndex("value")));

        EXPECT_STREQ(features[2]->GetFieldAsString("line"), "L 2");
        ASSERT_NE(point_of(*features[2]), nullptr);
        EXPECT_DOUBLE_EQ(point_of(*features[2])->getY(), test::kThirdPlace.northing);
    }
}

TEST(GdalWriter, KmlHoldsWgs84LongitudeLatitudeAndTheColumns) {
    test::TempDir dir;
    const auto path = dir / "table.kml";
    auto writer = make_table_writer(ExportFormat::Kml, path, test::sample_schema());
    test::write_sample(*writer);

    const auto dataset = test::open_vector(path);
    ASSERT_TRUE(dataset);
    ASSERT_EQ(dataset->GetLayerCount(), 1);
    const auto features = test::features_of(*dataset->GetLayer(0));
    ASSERT_EQ(features.size(), 3u);
    const OGRPoint* first = point_of(*features[0]);
    ASSERT_NE(first, nullptr);
    // KML holds WGS84 coordinates, so X is the row's longitude and Y its latitude rather than the
    // UTM easting and northing checked for the other formats.
    EXPECT_NEAR(first->getX(), test::kFirstPlace.longitude, 1e-9);
    EXPECT_NEAR(first->getY(), test::kFirstPlace.latitude, 1e-9);
    EXPECT_STREQ(features[0]->GetFieldAsString("line"), "L 1");
    EXPECT_EQ(features[0]->GetFieldAsInteger64("station"), 1);
    EXPECT_DOUBLE_EQ(features[0]->GetFieldAsDouble("value"), -3.25);
    EXPECT_EQ(point_of(*features[1]), nullptr);
    EXPECT_STREQ(features[1]->GetFieldAsString("note"), "a, b");
    ASSERT_NE(point_of(*features[2]), nullptr);
    EXPECT_NEAR(point_of(*features[2])->getY(), test::kThirdPlace.latitude, 1e-9);
}

TEST(GdalWriter, GeoPackageReplacesAnExistingFile) {
    test::TempDir dir;
    const auto path = dir / "table.gpkg";
    // The second writer targets a path that already holds a GeoPackage; only three features may
    // remain afterwards, not six.
    for (int i = 0; i < 2; ++i) {
        auto writer = make_table_writer(ExportFormat::GeoPackage, path, test::sample_schema());
        test::write_sample(*writer);
    }
    const auto dataset = test::open_vector(path);
    ASSERT_TRUE(dataset);
    EXPECT_EQ(dataset->GetLayer(0)->GetFeatureCount(), 3);
}

// Enough rows for the writer to commit and start its transaction more than once.
TEST(GdalWriter, GeoPackageKeepsEveryFeatureAcrossTransactions) {
    test::TempDir dir;
    const auto path = dir / "table.gpkg";
    // 25,001 rows, so the last row written has n = 25000.
    constexpr std::int64_t kRows = 25'001;
    auto writer = make_table_writer(ExportFormat::GeoPackage, path, {{{"n", ColumnType::Integer}}, 32633});
    for (std::int64_t n = 0; n < kRows; ++n) writer->write({{n}, test::kFirstPlace, {}});
    writer->finish();

    const auto dataset = test::open_vector(path);
    ASSERT_TRUE(dataset);
    OGRLayer& layer = *dataset->GetLayer(0);
    EXPECT_EQ(layer.GetFeatureCount(), kRows);
    // The filter finds the very last row written, showing that rows after the final commit still
    // reach the file once finish returns.
    layer.SetAttributeFilter("n = 25000");
    const OGRFeatureUniquePtr last(layer.GetNextFeature());
    ASSERT_TRUE(last);
    EXPECT_NE(point_of(*last), nullptr);
}

TEST(GdalWriter, TableWithoutPlacesHasNoCoordinateSystem) {
    test::TempDir dir;
    const auto path = dir / "table.gpkg";
    // EPSG 0 marks a table with no places; "events" is the layer name the schema gives.
    TableSchema schema{{{"n", ColumnType::Integer}}, 0, "events"};
    auto writer = make_table_writer(ExportFormat::GeoPackage, path, schema);
    writer->write({{std::int64_t{5}}, {}, {}});
    writer->finish();

    const auto dataset = test::open_vector(path);
    ASSERT_TRUE(dataset);
    OGRLayer& layer = *dataset->GetLayerByName("events");
    const auto features = test::features_of(layer);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0]->GetFieldAsInteger64("n"), 5);
    const OGRSpatialReference* srs = layer.GetSpatialRef();
    // Either no spatial reference at all, or one without an authority code, passes.
    EXPECT_TRUE(srs == nullptr || srs->GetAuthorityCode(nullptr) == nullptr);
}

}  // namespace
}  // namespace zel

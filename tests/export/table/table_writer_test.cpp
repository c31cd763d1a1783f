/*
 * Checks the rules that apply across all table writers. These cover each format's name and whether
 * it writes text, the TextStore that rows point into, and the ExportErrors raised for a file
 * format sent to a stream, a file in a missing folder and an unknown EPSG code. kFormats lists all
 * six formats with their names and text flags, so each test can loop over them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "export/table/table_writer.h"
#include "tests/export/table/sample_table.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

const struct {
    ExportFormat format;
    const char* name;
    bool text;
} kFormats[] = {
    {ExportFormat::Csv, "csv", true},         {ExportFormat::Xyz, "xyz", true},  {ExportFormat::Gpx, "gpx", true},
    {ExportFormat::GeoJson, "geojson", false}, {ExportFormat::GeoPackage, "gpkg", false},
    {ExportFormat::Kml, "kml", false},
};

TEST(TableWriter, FormatsAreNamedByTheirUsualExtension) {
    for (const auto& f : kFormats) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(export_format_named(f.name), f.format);
        EXPECT_EQ(writes_text(f.format), f.text);
    }
    // Upper case is accepted, but there is no trimming or prefix matching: "csv " and "geo" are
    // unknown.
    EXPECT_EQ(export_format_named("GPKG"), ExportFormat::GeoPackage);
    for (const char* unknown : {"", "shp", "csv ", "geo"}) EXPECT_EQ(export_format_named(unknown), std::nullopt);
}

// Rows refer to kept texts where they lie: a text must stay in place however many come after it,
// and the same text is kept once.
TEST(TableWriter, TextStoreKeepsEachTextOnceAndInPlace) {
    TextStore store;
    const std::string name = "line 7";
    const std::string_view first = store.keep(name);
    EXPECT_EQ(first, "line 7");
    // The kept text is a copy, not a view into the caller's string.
    EXPECT_NE(first.data(), name.data());
    for (int i = 0; i < 5000; ++i) store.keep("other line " + std::to_string(i));
    // After 5000 more texts, the same content returns the original address, so earlier views stay
    // valid while the store grows.
    EXPECT_EQ(store.keep("line 7").data(), first.data());
    EXPECT_EQ(first, "line 7");
    EXPECT_NE(store.keep("line 8").data(), first.data());
    EXPECT_EQ(store.keep("").size(), 0u);
}

TEST(TableWriter, FileFormatsToAStreamAreRefused) {
    for (const auto& f : kFormats) {
        if (f.text) continue;
        SCOPED_TRACE(f.name);
        std::ostringstream out;
        try {
            make_text_table_writer(f.format, out, test::sample_schema());
            ADD_FAILURE() << "no ExportError";
        } catch (const ExportError& error) {
            EXPECT_NE(std::string(error.what()).find("needs --out FILE"), std::string::npos) << error.what();
        }
        // The refusal happens before anything is written to the stream.
        EXPECT_TRUE(out.str().empty());
    }
}

TEST(TableWriter, FileInAMissingFolderIsAnExportErrorNamingIt) {
    test::TempDir dir;
    for (const auto& f : kFormats) {
        SCOPED_TRACE(f.name);
        const auto path = dir / "missing" / (std::string("table.") + f.name);
        try {
            make_table_writer(f.format, path, test::sample_schema());
            ADD_FAILURE() << "no ExportError";
        } catch (const ExportError& error) {
            EXPECT_NE(std::string(error.what()).find(path.string()), std::string::npos) << error.what();
        }
    }
}

TEST(TableWriter, UnknownZoneIsAnExportError) {
    test::TempDir dir;
    TableSchema schema = test::sample_schema();
    // 999999 is no known EPSG code, so making the writer must fail.
    schema.epsg = 999999;
    EXPECT_THROW(make_table_writer(ExportFormat::GeoPackage, dir / "table.gpkg", schema), ExportError);
}

}  // namespace
}  // namespace zel

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The exported table of a survey: one row per reading (or event), its columns fixed before the
// first row, written row by row so that memory does not grow with the survey.
namespace zel {

enum class ExportFormat { Csv, Xyz, GeoJson, GeoPackage, Gpx, Kml };

enum class ColumnType { Text, Integer, Real };

struct TableColumn {
    std::string name;
    ColumnType type = ColumnType::Real;
    int decimals = 3;  // digits after the point when a Real is written as text
};

// An empty cell is a value the reading does not have (a missing position, an absent channel).
using Cell = std::variant<std::monostate, std::int64_t, double, std::string>;

// Where a row lies: UTM in metres in the layer's zone (the geometry of GeoJSON and GeoPackage)
// and WGS84 degrees (KML and GPX).
struct RowPlace {
    double easting = 0.0;
    double northing = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
};

struct TableRow {
    std::vector<Cell> cells;  // one per column, in column order
    std::optional<RowPlace> place;
    std::optional<std::int64_t> utc_ms;  // UTC of the row since the epoch, when recorded (GPX times)
};

struct TableSchema {
    std::vector<TableColumn> columns;
    int epsg = 0;  // the layer's UTM zone (326zz north, 327zz south); 0 when no row has a place
    std::string layer_name = "readings";
};

struct ExportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TableWriter {
public:
    virtual ~TableWriter() = default;
    // A survey line starts; rows that follow belong to it (XYZ writes a "Line" header, GPX a
    // new track segment; the other formats carry the line in their columns).
    virtual void start_line(std::string_view name) = 0;
    virtual void write(const TableRow& row) = 0;
    // Flushes and closes; a writer not finished leaves no promise about its output.
    virtual void finish() = 0;
};

// The formats written as text may go to a stream (standard output); the GDAL formats need a file
// and throw ExportError here.
std::unique_ptr<TableWriter> make_text_table_writer(ExportFormat format, std::ostream& out, const TableSchema& schema);

// Any format to a file; an existing file is replaced. Throws ExportError with a clear message.
std::unique_ptr<TableWriter> make_table_writer(ExportFormat format, const std::filesystem::path& out,
                                               const TableSchema& schema);

std::optional<ExportFormat> export_format_named(std::string_view name);  // "csv", "xyz", ...
bool writes_text(ExportFormat format);  // CSV, XYZ and GPX

}  // namespace zel

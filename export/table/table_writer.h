#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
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

// Where a row lies: UTM in metres in the layer's zone (the geometry of GeoJSON and GeoPackage)
// and WGS84 degrees (KML and GPX).
struct RowPlace {
    double easting = 0.0;
    double northing = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
};

// One cell: an empty cell is a value the reading does not have (a missing position, an absent
// channel). A text lies in its row's text store, so a row costs no allocation once its storage
// has grown to fit.
struct Cell {
    enum class Kind : std::uint8_t { Empty, Integer, Real, Text };
    Kind kind = Kind::Empty;
    std::uint32_t text_size = 0;
    union {
        std::int64_t integer = 0;
        double real;
        std::size_t text_begin;
    };
};

// A cell's value as given by hand (tests, small tables).
using CellValue = std::variant<std::monostate, std::int64_t, double, std::string_view>;

class TableRow {
public:
    TableRow() = default;
    // Not a list of cells alone: braces around a row's cells, place and time would read as cells.
    TableRow(const std::vector<CellValue>& cells, std::optional<RowPlace> place, std::optional<std::int64_t> utc_ms);

    // Every cell empty, no place and no time; the storage is kept for the next row.
    void reset(std::size_t width);
    std::size_t size() const { return m_cells.size(); }

    void set(std::size_t column, std::int64_t value) {
        m_cells[column].kind = Cell::Kind::Integer;
        m_cells[column].integer = value;
    }
    void set(std::size_t column, double value) {
        m_cells[column].kind = Cell::Kind::Real;
        m_cells[column].real = value;
    }
    void set_text(std::size_t column, std::string_view text);
    void clear(std::size_t column) { m_cells[column].kind = Cell::Kind::Empty; }

    const Cell& operator[](std::size_t column) const { return m_cells[column]; }
    const Cell* cells() const { return m_cells.data(); }
    std::size_t text_bytes() const { return m_texts.size(); }  // all text cells' characters together
    std::string_view text(const Cell& cell) const { return {m_texts.data() + cell.text_begin, cell.text_size}; }

    std::optional<RowPlace> place;
    std::optional<std::int64_t> utc_ms;  // UTC of the row since the epoch, when recorded (GPX times)

    friend void swap(TableRow& a, TableRow& b) noexcept {
        a.m_cells.swap(b.m_cells);
        a.m_texts.swap(b.m_texts);
        std::swap(a.place, b.place);
        std::swap(a.utc_ms, b.utc_ms);
    }

private:
    std::vector<Cell> m_cells;  // one per column, in column order
    std::string m_texts;        // the text cells' characters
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
    // The same for a caller that resets the row before using it again: the writer may keep the
    // row's storage and leave other storage in its place.
    virtual void write_taking(TableRow& row) { write(row); }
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

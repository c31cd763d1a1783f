#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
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
// has grown to fit, or, for a text that outlives the row (a file's or a line's name kept for the
// whole export), where it is kept: rows refer to it instead of copying it.
struct Cell {
    enum class Kind : std::uint8_t { Empty, Integer, Real, Text };
    Kind kind = Kind::Empty;
    bool kept_text = false;  // text_data points at the text, not into the row
    std::uint32_t text_size = 0;
    union {
        std::int64_t integer = 0;
        double real;
        std::size_t text_begin;
        const char* text_data;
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
    void set_text(std::size_t column, std::string_view text) {
        Cell& cell = m_cells[column];
        cell.kind = Cell::Kind::Text;
        cell.kept_text = false;
        cell.text_begin = m_text_size;
        cell.text_size = static_cast<std::uint32_t>(text.size());
        if (m_text_size + text.size() > m_texts.size()) grow_texts(text.size());
        // An empty view may hold no pointer at all, which memcpy must not be given.
        if (!text.empty()) std::memcpy(m_texts.data() + m_text_size, text.data(), text.size());
        m_text_size += text.size();
    }
    // A text that stays in place, unchanged, until every writer is done with the row: a TextStore's
    // or a literal. Rows copied from this one refer to it too.
    void set_kept_text(std::size_t column, std::string_view text) {
        Cell& cell = m_cells[column];
        cell.kind = Cell::Kind::Text;
        cell.kept_text = true;
        cell.text_data = text.data();
        cell.text_size = static_cast<std::uint32_t>(text.size());
        m_kept_text_bytes += text.size();
    }
    void clear(std::size_t column) { m_cells[column].kind = Cell::Kind::Empty; }

    const Cell& operator[](std::size_t column) const { return m_cells[column]; }
    const Cell* cells() const { return m_cells.data(); }
    // All text cells' characters together (a text set twice counts twice).
    std::size_t text_bytes() const { return m_text_size + m_kept_text_bytes; }
    std::string_view text(const Cell& cell) const {
        return {cell.kept_text ? cell.text_data : m_texts.data() + cell.text_begin, cell.text_size};
    }

    std::optional<RowPlace> place;
    std::optional<std::int64_t> utc_ms;  // UTC of the row since the epoch, when recorded (GPX times)

    friend void swap(TableRow& a, TableRow& b) noexcept {
        a.m_cells.swap(b.m_cells);
        a.m_texts.swap(b.m_texts);
        std::swap(a.m_text_size, b.m_text_size);
        std::swap(a.m_kept_text_bytes, b.m_kept_text_bytes);
        std::swap(a.place, b.place);
        std::swap(a.utc_ms, b.utc_ms);
    }

private:
    std::vector<Cell> m_cells;  // one per column, in column order
    void grow_texts(std::size_t more);

    // The text cells' characters, the first m_text_size of them: a plain buffer, which a new text
    // is copied into without the checks and the terminator of a string's append.
    std::vector<char> m_texts;
    std::size_t m_text_size = 0;
    std::size_t m_kept_text_bytes = 0;
};

// Texts that many rows carry, kept once for a whole export so that rows refer to them: each
// stays in place until the store goes, which must outlive the writers of those rows. The same
// text is kept once, so the store grows with the distinct names, not with the rows.
class TextStore {
public:
    std::string_view keep(std::string_view text);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> m_texts;  // nodes: a text stays where it is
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

/*
 * Maps format names to formats and chooses each format's writer. CSV, XYZ and GPX are written as
 * text to any stream, and make_table_writer wraps them in a TextFileWriter that owns the file.
 * GeoJSON, GeoPackage and KML go to make_gdal_writer instead. The out-of-line members of TableRow
 * and TextStore live here too.
 */
#include "export/table/table_writer.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <type_traits>

#include "export/table/format_writers.h"

namespace zel {

namespace {

struct FormatName {
    ExportFormat format;
    std::string_view name;
};

// The one list of names, used both to name a format in messages and to parse one; a format left
// out here prints as "?" and cannot be asked for by name.
constexpr FormatName kFormatNames[] = {
    {ExportFormat::Csv, "csv"},         {ExportFormat::Xyz, "xyz"}, {ExportFormat::GeoJson, "geojson"},
    {ExportFormat::GeoPackage, "gpkg"}, {ExportFormat::Gpx, "gpx"}, {ExportFormat::Kml, "kml"},
};

std::string_view name_of(ExportFormat format) {
    for (const FormatName& entry : kFormatNames) {
        if (entry.format == format) return entry.name;
    }
    return "?";
}

// Case is folded one byte at a time through unsigned char, so "GPKG" matches "gpkg"; texts of
// different lengths never match.
bool same_letters(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                                std::tolower(static_cast<unsigned char>(y)); });
}

// A text format written to a file: the writer lives no longer than its stream.
class TextFileWriter final : public TableWriter {
public:
    TextFileWriter(ExportFormat format, const std::filesystem::path& path, const TableSchema& schema)
        : m_path(path.string()), m_file(path, std::ios::binary | std::ios::trunc) {
        // errno is read before anything else can change it, so the message carries the open's own
        // cause.
        if (!m_file) throw ExportError("cannot create " + m_path + ": " + std::strerror(errno));
        m_writer = make_text_table_writer(format, m_file, schema);
    }

    void start_line(std::string_view name) override { m_writer->start_line(name); }
    void write(const TableRow& row) override { m_writer->write(row); }

    void finish() override {
        m_writer->finish();
        // Closing before the check also catches a failure to flush the last buffered bytes, not
        // only earlier writes.
        m_file.close();
        if (m_file.fail()) throw ExportError("cannot write " + m_path);
    }

private:
    std::string m_path;
    std::ofstream m_file;
    std::unique_ptr<TableWriter> m_writer;
};

}  // namespace

TableRow::TableRow(const std::vector<CellValue>& cells, std::optional<RowPlace> row_place,
                   std::optional<std::int64_t> row_utc_ms) {
    reset(cells.size());
    std::size_t column = 0;
    for (const CellValue& value : cells) {
        // A monostate value takes none of these branches and leaves the cell empty, as reset made
        // it; the column still advances past it.
        if (const auto* integer = std::get_if<std::int64_t>(&value)) set(column, *integer);
        else if (const auto* real = std::get_if<double>(&value)) set(column, *real);
        else if (const auto* text = std::get_if<std::string_view>(&value)) set_text(column, *text);
        ++column;
    }
    place = row_place;
    utc_ms = row_utc_ms;
}

void TableRow::reset(std::size_t width) {
    // An empty cell is all zero bytes, and this runs for every row: one fill, not a cell at a time.
    static_assert(std::is_trivially_copyable_v<Cell> && static_cast<int>(Cell::Kind::Empty) == 0);
    m_cells.resize(width);
    // An empty vector's data() may be null, which memset must not be given.
    if (width != 0) std::memset(static_cast<void*>(m_cells.data()), 0, width * sizeof(Cell));
    m_text_size = 0;
    m_kept_text_bytes = 0;
    place.reset();
    utc_ms.reset();
}

void TableRow::grow_texts(std::size_t more) {
    // Doubling keeps the copying amortised: a 64-byte buffer holding 60 bytes that needs 10 more
    // grows to max(128, 70) = 128.
    m_texts.resize(std::max(2 * m_texts.size(), m_text_size + more));
}

std::string_view TextStore::keep(std::string_view text) {
    // The transparent hash lets find take the view without building a string; only a new text is
    // copied, and the view returned points into its node, which never moves.
    auto at = m_texts.find(text);
    if (at == m_texts.end()) at = m_texts.emplace(text).first;
    return *at;
}

std::unique_ptr<TableWriter> make_text_table_writer(ExportFormat format, std::ostream& out, const TableSchema& schema) {
    switch (format) {
    case ExportFormat::Csv: return make_csv_writer(out, schema);
    case ExportFormat::Xyz: return make_xyz_writer(out, schema);
    case ExportFormat::Gpx: return make_gpx_writer(out, schema);
    case ExportFormat::GeoJson:
    case ExportFormat::GeoPackage:
    // These fall through to the throw, so a GDAL format asked for on a stream gets the message
    // about --out.
    case ExportFormat::Kml: break;
    }
    throw ExportError("the " + std::string(name_of(format)) + " format needs --out FILE");
}

std::unique_ptr<TableWriter> make_table_writer(ExportFormat format, const std::filesystem::path& out,
                                               const TableSchema& schema) {
    // This test must match the text cases above, or the TextFileWriter would throw the --out
    // message for a file.
    if (writes_text(format)) return std::make_unique<TextFileWriter>(format, out, schema);
    return make_gdal_writer(format, out, schema);
}

std::optional<ExportFormat> export_format_named(std::string_view name) {
    for (const FormatName& entry : kFormatNames) {
        if (same_letters(entry.name, name)) return entry.format;
    }
    return std::nullopt;
}

bool writes_text(ExportFormat format) {
    return format == ExportFormat::Csv || format == ExportFormat::Xyz || format == ExportFormat::Gpx;
}

}  // namespace zel

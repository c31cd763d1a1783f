#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "export/table/cell_text.h"
#include "export/table/format_writers.h"

// CSV: a header row of the column names, then one row per reading. The survey line is a column
// of its own, so a new line writes nothing.
namespace zel {

namespace {

// Quoted only when the text would otherwise end or split the field; quotes inside are doubled.
void append_csv_field(std::string& out, std::string_view text) {
    // One pass over the text: find_first_of searches the set anew for every character.
    const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::ranges::none_of(text, special)) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// Rows gather in a buffer written out in blocks of about this size: one stream call per row cost
// more than formatting it.
constexpr std::size_t kBlockSize = 1 << 16;

class CsvWriter final : public TableWriter {
public:
    CsvWriter(std::ostream& out, const TableSchema& schema) : m_out(out), m_schema(schema) {
        for (std::size_t i = 0; i < m_schema.columns.size(); ++i) {
            if (i > 0) m_buffer += ',';
            append_csv_field(m_buffer, m_schema.columns[i].name);
        }
        m_buffer += '\n';
        m_buffer.reserve(2 * kBlockSize);
    }

    void start_line(std::string_view) override {}

    void write(const TableRow& row) override {
        check_row_width(row, m_schema);
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0) m_buffer += ',';
            append_cell(row.cells[i], m_schema.columns[i]);
        }
        m_buffer += '\n';
        if (m_buffer.size() >= kBlockSize) write_out();
    }

    void finish() override {
        write_out();
        finish_text(m_out);
    }

private:
    void append_cell(const Cell& cell, const TableColumn& column) {
        if (const auto* integer = std::get_if<std::int64_t>(&cell)) append_integer_text(m_buffer, *integer);
        else if (const auto* real = std::get_if<double>(&cell)) append_real_text(m_buffer, *real, column.decimals);
        else if (const auto* text = std::get_if<std::string>(&cell)) append_csv_field(m_buffer, *text);
    }

    void write_out() {
        m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
        m_buffer.clear();
    }

    std::ostream& m_out;
    TableSchema m_schema;
    std::string m_buffer;  // rows not yet written out
};

}  // namespace

std::unique_ptr<TableWriter> make_csv_writer(std::ostream& out, const TableSchema& schema) {
    return std::make_unique<CsvWriter>(out, schema);
}

}  // namespace zel

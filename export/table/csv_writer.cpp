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
std::string csv_field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

class CsvWriter final : public TableWriter {
public:
    CsvWriter(std::ostream& out, const TableSchema& schema) : m_out(out), m_schema(schema) {
        for (std::size_t i = 0; i < m_schema.columns.size(); ++i) {
            if (i > 0) m_line += ',';
            m_line += csv_field(m_schema.columns[i].name);
        }
        m_out << m_line << '\n';
    }

    void start_line(std::string_view) override {}

    void write(const TableRow& row) override {
        check_row_width(row, m_schema);
        m_line.clear();
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0) m_line += ',';
            m_line += cell_text(row.cells[i], m_schema.columns[i]);
        }
        m_line += '\n';
        m_out << m_line;
    }

    void finish() override { finish_text(m_out); }

private:
    static std::string cell_text(const Cell& cell, const TableColumn& column) {
        if (const auto* integer = std::get_if<std::int64_t>(&cell)) return std::to_string(*integer);
        if (const auto* real = std::get_if<double>(&cell)) return real_text(*real, column.decimals);
        if (const auto* text = std::get_if<std::string>(&cell)) return csv_field(*text);
        return {};
    }

    std::ostream& m_out;
    TableSchema m_schema;
    std::string m_line;  // kept between rows so that its storage is reused
};

}  // namespace

std::unique_ptr<TableWriter> make_csv_writer(std::ostream& out, const TableSchema& schema) {
    return std::make_unique<CsvWriter>(out, schema);
}

}  // namespace zel

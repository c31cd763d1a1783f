#include <algorithm>
#include <string>
#include <variant>

#include "export/table/cell_text.h"
#include "export/table/format_writers.h"

// Geosoft XYZ: a "/" comment line naming the columns, a "Line" header before each survey line's
// rows, and values separated by blanks with "*" for a value the row does not have.
namespace zel {

namespace {

constexpr std::string_view kDummy = "*";

// Blanks separate values, so a text keeps none; an empty text would leave its column out.
std::string xyz_token(std::string_view text) {
    if (text.empty()) return std::string(kDummy);
    std::string token(text);
    std::replace_if(token.begin(), token.end(), [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; },
                    '_');
    return token;
}

class XyzWriter final : public TableWriter {
public:
    XyzWriter(std::ostream& out, const TableSchema& schema) : m_out(out), m_schema(schema) {
        m_out << '/';
        for (const TableColumn& column : m_schema.columns) m_out << ' ' << xyz_token(column.name);
        m_out << '\n';
    }

    void start_line(std::string_view name) override { m_out << "Line " << xyz_token(name) << '\n'; }

    void write(const TableRow& row) override {
        check_row_width(row, m_schema);
        m_line.clear();
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            if (i > 0) m_line += ' ';
            m_line += cell_text(row.cells[i], m_schema.columns[i]);
        }
        m_line += '\n';
        m_out << m_line;
    }

    void finish() override { finish_text(m_out); }

private:
    static std::string cell_text(const Cell& cell, const TableColumn& column) {
        if (const auto* integer = std::get_if<std::int64_t>(&cell)) return std::to_string(*integer);
        if (const auto* real = std::get_if<double>(&cell)) {
            std::string text = real_text(*real, column.decimals);
            return text.empty() ? std::string(kDummy) : text;
        }
        if (const auto* text = std::get_if<std::string>(&cell)) return xyz_token(*text);
        return std::string(kDummy);
    }

    std::ostream& m_out;
    TableSchema m_schema;
    std::string m_line;  // kept between rows so that its storage is reused
};

}  // namespace

std::unique_ptr<TableWriter> make_xyz_writer(std::ostream& out, const TableSchema& schema) {
    return std::make_unique<XyzWriter>(out, schema);
}

}  // namespace zel

#include <string>

#include "export/table/cell_text.h"
#include "export/table/format_writers.h"

// Geosoft XYZ: a "/" comment line naming the columns, a "Line" header before each survey line's
// rows, and values separated by blanks with "*" for a value the row does not have.
namespace zel {

namespace {

constexpr std::string_view kDummy = "*";

// Blanks separate values, so a text keeps none; an empty text would leave its column out.
void append_token(TextBlock& out, std::string_view text) {
    if (text.empty()) {
        out.append(kDummy);
        return;
    }
    char* at = out.room(text.size());
    for (const char c : text) *at++ = c == ' ' || c == '\t' || c == '\r' || c == '\n' ? '_' : c;
    out.commit(at);
}

class XyzWriter final : public TableWriter {
public:
    XyzWriter(std::ostream& out, const TableSchema& schema) : m_out(out), m_schema(schema), m_block(out) {
        m_block.put('/');
        for (const TableColumn& column : m_schema.columns) {
            m_block.put(' ');
            append_token(m_block, column.name);
        }
        m_block.put('\n');
    }

    void start_line(std::string_view name) override {
        m_block.append("Line ");
        append_token(m_block, name);
        m_block.put('\n');
    }

    void write(const TableRow& row) override {
        check_row_width(row, m_schema);
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) m_block.put(' ');
            append_cell(row, row[i], m_schema.columns[i]);
        }
        m_block.put('\n');
        m_block.row_done();
    }

    void finish() override {
        m_block.write_out();
        finish_text(m_out);
    }

private:
    void append_cell(const TableRow& row, const Cell& cell, const TableColumn& column) {
        switch (cell.kind) {
        case Cell::Kind::Empty: m_block.append(kDummy); break;
        case Cell::Kind::Integer: m_block.commit(put_integer(m_block.room(kIntegerTextSize), cell.integer)); break;
        case Cell::Kind::Real: {
            char* at = m_block.room(kRealTextSize);
            char* end = put_real(at, cell.real, column.decimals);
            if (end == at) m_block.append(kDummy);
            else m_block.commit(end);
            break;
        }
        case Cell::Kind::Text: append_token(m_block, row.text(cell)); break;
        }
    }

    std::ostream& m_out;
    TableSchema m_schema;
    TextBlock m_block;  // rows not yet written out
};

}  // namespace

std::unique_ptr<TableWriter> make_xyz_writer(std::ostream& out, const TableSchema& schema) {
    return std::make_unique<XyzWriter>(out, schema);
}

}  // namespace zel

#include <algorithm>
#include <string>
#include <vector>

#include "export/table/cell_text.h"
#include "export/table/format_writers.h"

// CSV: a header row of the column names, then one row per reading. The survey line is a column
// of its own, so a new line writes nothing.
namespace zel {

namespace {

// Quoted only when the text would otherwise end or split the field; quotes inside are doubled.
void append_csv_field(TextBlock& out, std::string_view text) {
    // One pass over the text: find_first_of searches the set anew for every character.
    const auto special = [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; };
    if (std::ranges::none_of(text, special)) {
        out.append(text);
        return;
    }
    char* at = out.room(2 * text.size() + 2);
    *at++ = '"';
    for (const char c : text) {
        if (c == '"') *at++ = '"';
        *at++ = c;
    }
    *at++ = '"';
    out.commit(at);
}

class CsvWriter final : public TableWriter {
public:
    CsvWriter(std::ostream& out, const TableSchema& schema) : m_out(out), m_schema(schema), m_block(out) {
        for (std::size_t i = 0; i < m_schema.columns.size(); ++i) {
            if (i > 0) m_block.put(',');
            append_csv_field(m_block, m_schema.columns[i].name);
        }
        m_block.put('\n');
    }

    void start_line(std::string_view) override {}

    void write(const TableRow& row) override {
        check_row_width(row, m_schema);
        for (std::size_t i = 0; i < row.size(); ++i) {
            const Cell& cell = row[i];
            switch (cell.kind) {
            case Cell::Kind::Empty: break;
            case Cell::Kind::Integer: m_block.commit(put_integer(m_block.room(kIntegerTextSize), cell.integer)); break;
            case Cell::Kind::Real:
                m_block.commit(put_real(m_block.room(kRealTextSize), cell.real, m_schema.columns[i].decimals));
                break;
            case Cell::Kind::Text: append_csv_field(m_block, row.text(cell)); break;
            }
            m_block.put(i + 1 < row.size() ? ',' : '\n');
        }
        if (row.size() == 0) m_block.put('\n');
        m_block.row_done();
    }

    void finish() override {
        m_block.write_out();
        finish_text(m_out);
    }

private:
    std::ostream& m_out;
    TableSchema m_schema;
    TextBlock m_block;  // rows not yet written out
};

}  // namespace

std::unique_ptr<TableWriter> make_csv_writer(std::ostream& out, const TableSchema& schema) {
    return std::make_unique<CsvWriter>(out, schema);
}

}  // namespace zel

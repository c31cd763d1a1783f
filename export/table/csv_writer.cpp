#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "export/table/cell_text.h"
#include "export/table/format_writers.h"

// CSV: a header row of the column names, then one row per reading. The survey line is a column
// of its own, so a new line writes nothing.
namespace zel {

namespace {

// Eight characters at once: whether any of them would end or split a field. A byte equal to the
// one looked for becomes zero after the exclusive or, and the test for a zero byte is exact for "any".
bool has_special(std::uint64_t chars) {
    constexpr std::uint64_t ones = 0x0101010101010101u;
    const std::uint64_t comma = chars ^ (ones * ',');
    const std::uint64_t quote = chars ^ (ones * '"');
    const std::uint64_t cr = chars ^ (ones * '\r');
    const std::uint64_t lf = chars ^ (ones * '\n');
    const std::uint64_t zero_bytes =
        ((comma - ones) & ~comma) | ((quote - ones) & ~quote) | ((cr - ones) & ~cr) | ((lf - ones) & ~lf);
    return (zero_bytes & (ones << 7)) != 0;
}

std::uint64_t load_eight(const char* at) {
    std::uint64_t chars;
    std::memcpy(&chars, at, sizeof chars);
    return chars;
}

// The check runs over every text cell of every row, so it goes eight characters at a time; the
// last eight overlap the ones before rather than reading past the text.
bool needs_quotes(std::string_view text) {
    const char* at = text.data();
    std::size_t left = text.size();
    if (left < 8) {
        bool special = false;
        for (const char c : text) special |= c == ',' || c == '"' || c == '\r' || c == '\n';
        return special;
    }
    bool special = false;
    for (; left > 8; at += 8, left -= 8) special |= has_special(load_eight(at));
    return special || has_special(load_eight(text.data() + text.size() - 8));
}

// Quoted only when the text would otherwise end or split the field; quotes inside are doubled.
// Room for 2 * size + 2 characters at `at`.
char* put_csv_field(char* at, std::string_view text) {
    if (!needs_quotes(text)) {
        // An empty view may hold no pointer at all, which memcpy must not be given.
        if (!text.empty()) std::memcpy(at, text.data(), text.size());
        return at + text.size();
    }
    *at++ = '"';
    for (const char c : text) {
        if (c == '"') *at++ = '"';
        *at++ = c;
    }
    *at++ = '"';
    return at;
}

void append_csv_field(TextBlock& out, std::string_view text) {
    out.commit(put_csv_field(out.room(2 * text.size() + 2), text));
}

class CsvWriter final : public TableWriter {
public:
    CsvWriter(std::ostream& out, const TableSchema& schema) : m_out(out), m_schema(schema), m_block(out) {
        for (std::size_t i = 0; i < m_schema.columns.size(); ++i) {
            if (i > 0) m_block.put(',');
            append_csv_field(m_block, m_schema.columns[i].name);
        }
        m_block.put('\n');
        for (const TableColumn& c : m_schema.columns) m_decimals.push_back(c.decimals);
        m_row_room = m_schema.columns.size() * (std::max(kRealTextSize, kIntegerTextSize) + 3);
    }

    void start_line(std::string_view) override {}

    // One pass over the row's cells straight into the block, in room taken once for the row.
    void write(const TableRow& row) override {
        check_row_width(row, m_schema);
        const std::size_t width = row.size();
        if (width == 0) {
            m_block.put('\n');
            m_block.row_done();
            return;
        }
        char* at = m_block.room(m_row_room + 2 * row.text_bytes());
        const Cell* cells = row.cells();
        const int* decimals = m_decimals.data();
        for (std::size_t i = 0; i < width; ++i) {
            const Cell& cell = cells[i];
            switch (cell.kind) {
            case Cell::Kind::Empty: break;
            case Cell::Kind::Integer: at = put_integer(at, cell.integer); break;
            case Cell::Kind::Real: at = put_real(at, cell.real, decimals[i]); break;
            case Cell::Kind::Text: at = put_csv_field(at, row.text(cell)); break;
            }
            *at++ = ',';
        }
        at[-1] = '\n';
        m_block.commit(at);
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
    std::vector<int> m_decimals;  // each column's, for its Real cells
    // A row's room but for its texts' characters: any cell's number, a text's quotes, a separator.
    std::size_t m_row_room = 0;
};

}  // namespace

std::unique_ptr<TableWriter> make_csv_writer(std::ostream& out, const TableSchema& schema) {
    return std::make_unique<CsvWriter>(out, schema);
}

}  // namespace zel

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
        m_written.resize(m_schema.columns.size());
    }

    void start_line(std::string_view) override {}

    // One pass over the row's cells straight into the block, in room taken once for the row. A cell
    // the row before had in its column is not formatted again: runs of such cells are copied from
    // that row's text, which lies just before in the block (the sensors of one reading share most
    // cells, and a file's name, its line and fix quality repeat for many rows).
    void write(const TableRow& row) override {
        check_row_width(row, m_schema);
        const std::size_t width = row.size();
        if (width == 0) {
            m_block.put('\n');
            m_block.row_done();
            return;
        }
        char* at = m_block.room(m_row_room + 2 * row.text_bytes());
        char* const base = at - m_block.size();
        const std::size_t row_begin = m_block.size();
        const Cell* cells = row.cells();
        const int* decimals = m_decimals.data();
        // The cells of the row before lie one after the other with a separator between them: where
        // each begins follows from their lengths, and copying one keeps its length.
        std::size_t before = m_previous_row;  // where column i begins in the row before
        std::size_t run = kNoRun;             // where the repeated cells not yet copied begin there
        for (std::size_t i = 0; i < width; ++i) {
            const Cell& cell = cells[i];
            const std::size_t begin_before = before;
            before += m_written[i].size + 1;
            if (repeats(row, cell, m_written[i], base + begin_before)) {
                if (run == kNoRun) run = begin_before;
                continue;
            }
            if (run != kNoRun) {
                at = copy_run(at, base + run, begin_before - run);
                run = kNoRun;
            }
            char* const begin = at;
            switch (cell.kind) {
            case Cell::Kind::Empty: break;
            case Cell::Kind::Integer: at = put_integer(at, cell.integer); break;
            case Cell::Kind::Real: at = put_real(at, cell.real, decimals[i]); break;
            case Cell::Kind::Text: at = put_csv_field(at, row.text(cell)); break;
            }
            Written& written = m_written[i];
            std::memcpy(written.bits, &cell, sizeof written.bits);
            // A row's own text is where it lies in that row: its bits say nothing, and are spoilt so
            // that they match no cell.
            if (cell.kind == Cell::Kind::Text && !cell.kept_text) written.bits[0] = ~written.bits[0];
            written.kind = cell.kind;
            written.size = static_cast<std::size_t>(at - begin);
            // A quoted text is longer than the text itself.
            written.verbatim = cell.kind != Cell::Kind::Text || written.size == cell.text_size;
            *at++ = ',';
        }
        if (run != kNoRun) at = copy_run(at, base + run, before - run);
        at[-1] = '\n';
        m_block.commit(at);
        m_block.row_done();
        m_previous_row = row_begin;
        if (m_block.size() == 0) forget_written();  // the row before is no longer in the block
    }

    void finish() override {
        m_block.write_out();
        finish_text(m_out);
    }

private:
    static constexpr std::size_t kNoRun = ~std::size_t{0};

    // A column's cell in the row before, and the size of its text there.
    struct Written {
        std::uint64_t bits[2] = {~std::uint64_t{0}, 0};  // the cell byte for byte
        std::size_t size = 0;
        Cell::Kind kind = kNone;
        bool verbatim = false;  // written as the cell holds it: a text without quotes
    };
    // No cell has it: nothing repeats a forgotten row.
    static constexpr auto kNone = static_cast<Cell::Kind>(0xff);

    void forget_written() {
        for (Written& written : m_written) {
            written.kind = kNone;
            written.bits[0] = ~std::uint64_t{0};  // no cell is all ones: its kind byte would be kNone
        }
    }

    // Whether the cell would be written as the one before it in its column was, whose text lies at
    // `text`. Numbers are the same when their bits are (0 and -0 merely get formatted again); a
    // kept text is the same where it lies in the same place, a row's own is compared with the text.
    static bool repeats(const TableRow& row, const Cell& cell, const Written& written, const char* text) {
        static_assert(sizeof(Cell) == sizeof(Written::bits));
        std::uint64_t bits[2];
        std::memcpy(bits, &cell, sizeof bits);
        if (bits[0] == written.bits[0] && bits[1] == written.bits[1]) return true;
        if (cell.kind != written.kind) return false;
        if (cell.kind == Cell::Kind::Empty) return true;
        return cell.kind == Cell::Kind::Text && !cell.kept_text && written.verbatim &&
               written.size == cell.text_size && std::memcmp(row.text(cell).data(), text, cell.text_size) == 0;
    }

    // Cells of the row before, `size` characters with their separators, copied to `at` with a
    // separator after them.
    static char* copy_run(char* at, const char* from, std::size_t size) {
        std::memcpy(at, from, size - 1);
        at += size - 1;
        *at++ = ',';
        return at;
    }

    std::ostream& m_out;
    TableSchema m_schema;
    TextBlock m_block;  // rows not yet written out
    std::vector<int> m_decimals;  // each column's, for its Real cells
    // A row's room but for its texts' characters: any cell's number, a text's quotes, a separator.
    std::size_t m_row_room = 0;
    std::vector<Written> m_written;  // per column, for the next row
    std::size_t m_previous_row = 0;  // where the row before begins in the block
};

}  // namespace

std::unique_ptr<TableWriter> make_csv_writer(std::ostream& out, const TableSchema& schema) {
    return std::make_unique<CsvWriter>(out, schema);
}

}  // namespace zel

#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "export/table/table_writer.h"

// What the text formats share: numbers written the same whatever the locale, the block the rows
// gather in, and the checks of a row and of the stream.
namespace zel {

// The most characters a Real's text takes: sign, the largest double's 309 digits, point, decimals.
inline constexpr std::size_t kRealTextSize = 1 + 309 + 1 + 17;
// A sign and twenty digits' room: the digits are copied over in one piece of that size.
inline constexpr std::size_t kIntegerTextSize = 1 + 20;

// A Real with `decimals` digits after the point written at `at` (room for kRealTextSize); returns
// its end. Nothing is written for a value that is not a finite number: the formats write their
// empty cell.
char* put_real(char* at, double value, int decimals);
char* put_integer(char* at, std::int64_t value);

// The same as a string, for writers that do not build their rows in a block.
std::string real_text(double value, int decimals);

// Rows gathered in one large block and written out in large pieces: a stream call per row cost
// more than formatting it.
class TextBlock {
public:
    explicit TextBlock(std::ostream& out);

    // Room for count more characters; what was put there is taken by commit(end).
    char* room(std::size_t count) {
        if (m_size + count > m_data.size()) grow(count);
        return m_data.data() + m_size;
    }
    void commit(const char* end) { m_size = static_cast<std::size_t>(end - m_data.data()); }
    void put(char c) { *room(1) = c, ++m_size; }
    void append(std::string_view text) {
        char* at = room(text.size());
        std::memcpy(at, text.data(), text.size());
        m_size += text.size();
    }
    // Called after each row: the block goes out once it is full.
    void row_done() {
        if (m_size >= kBlockSize) write_out();
    }
    void write_out();

    // What the block holds now: offsets into it stay valid until it is written out.
    const char* data() const { return m_data.data(); }
    std::size_t size() const { return m_size; }

private:
    static constexpr std::size_t kBlockSize = std::size_t{1} << 20;
    void grow(std::size_t count);

    std::ostream& m_out;
    std::vector<char> m_data;
    std::size_t m_size = 0;
};

[[noreturn]] void throw_row_width(const TableRow& row, const TableSchema& schema);

// Throws ExportError when a row does not have one cell per column.
inline void check_row_width(const TableRow& row, const TableSchema& schema) {
    if (row.size() != schema.columns.size()) throw_row_width(row, schema);
}

// Flushes; throws ExportError when the stream refused any of what was written.
void finish_text(std::ostream& out);

}  // namespace zel

#include "export/table/cell_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace zel {

namespace {

// Beyond this a double has no more significant digits to show.
constexpr int kMaxDecimals = 17;
// The largest double has 309 digits before the point.
constexpr std::size_t kRealTextSize = 309 + 2 + kMaxDecimals;

}  // namespace

std::string real_text(double value, int decimals) {
    std::string text;
    append_real_text(text, value, decimals);
    return text;
}

void append_real_text(std::string& out, double value, int decimals) {
    if (!std::isfinite(value)) return;
    std::array<char, kRealTextSize> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      std::clamp(decimals, 0, kMaxDecimals));
    const std::string_view text(buffer.data(), result.ptr);
    // A value that rounds to zero keeps no sign: "-0.00" would read as a reading below zero.
    if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string_view::npos) out += text.substr(1);
    else out += text;
}

void append_integer_text(std::string& out, std::int64_t value) {
    std::array<char, 20> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.append(buffer.data(), result.ptr);
}

void check_row_width(const TableRow& row, const TableSchema& schema) {
    if (row.cells.size() != schema.columns.size()) {
        throw ExportError("a row has " + std::to_string(row.cells.size()) + " cells for " +
                          std::to_string(schema.columns.size()) + " columns");
    }
}

void finish_text(std::ostream& out) {
    out.flush();
    if (!out) throw ExportError("the table could not be written out");
}

}  // namespace zel

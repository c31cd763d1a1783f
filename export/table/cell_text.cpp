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

namespace {

constexpr std::array<double, 10> kPowersOfTen{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
constexpr std::array<std::uint64_t, 10> kIntegerPowersOfTen{1,      10,      100,      1000,      10000,
                                                            100000, 1000000, 10000000, 100000000, 1000000000};

// Most cells are short fixed-point numbers: scaled to an integer they print without the general
// conversion. The scaling may be off by an ulp, so a value whose scaled fraction lies that close to
// a half, where rounding could go either way, is left to the exact conversion.
bool append_scaled(std::string& out, double value, int decimals) {
    if (decimals < 0 || decimals >= static_cast<int>(kPowersOfTen.size())) return false;
    const double scaled = std::fabs(value) * kPowersOfTen[static_cast<std::size_t>(decimals)];
    if (!(scaled < 1e15)) return false;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 1e-15 + 1e-12) return false;
    const auto units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (units != 0 && value < 0.0) out += '-';
    const std::uint64_t unit = kIntegerPowersOfTen[static_cast<std::size_t>(decimals)];
    std::array<char, 24> digits;
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), units / unit).ptr;
    out.append(digits.data(), end);
    if (decimals == 0) return true;
    out += '.';
    std::uint64_t rest = units % unit;
    for (int k = decimals - 1; k >= 0; --k, rest /= 10)
        digits[static_cast<std::size_t>(k)] = static_cast<char>('0' + rest % 10);
    out.append(digits.data(), static_cast<std::size_t>(decimals));
    return true;
}

}  // namespace

void append_real_text(std::string& out, double value, int decimals) {
    if (!std::isfinite(value)) return;
    if (append_scaled(out, value, decimals)) return;
    std::array<char, kRealTextSize> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed,
                                      std::clamp(decimals, 0, kMaxDecimals));
    const std::string_view text(buffer.data(), result.ptr);
    // A value that rounds to zero keeps no sign: "-0.00" would read as a reading below zero.
    if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string_view::npos)
        out += text.substr(1);
    else
        out += text;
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

#include "export/table/cell_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace zel {

namespace {

// Beyond this a double has no more significant digits to show.
constexpr int kMaxDecimals = 17;

constexpr std::array<double, 10> kPowersOfTen{1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// "00" to "99": the digits go two at a time.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The digits of value, at least `count` of them (leading zeros), ending at `end`; returns their start.
// Most values fit 32 bits, whose divisions are the cheaper.
template <class Unsigned>
char* put_digits_before(char* end, Unsigned value, int count) {
    char* at = end;
    while (value >= 100) {
        at -= 2;
        std::memcpy(at, &kDigitPairs[static_cast<std::size_t>(2 * (value % 100))], 2);
        value /= 100;
    }
    if (value >= 10) {
        at -= 2;
        std::memcpy(at, &kDigitPairs[static_cast<std::size_t>(2 * value)], 2);
    } else {
        *--at = static_cast<char>('0' + value);
    }
    while (end - at < count) *--at = '0';
    return at;
}

constexpr std::array<std::uint64_t, 20> kPowersOfTen64 = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t p = 1;
    for (std::uint64_t& power : powers) power = p, p *= 10;
    return powers;
}();

// The digits go right to left into a scratch buffer and over in one copy of fixed size: the caller's
// room holds any number, so the copy may run past the digits.
char* put_unsigned(char* at, std::uint64_t value) {
    // A sensor's number, a marker, a quality: one digit is common enough to go first.
    if (value < 10) {
        *at = static_cast<char>('0' + value);
        return at + 1;
    }
    constexpr std::size_t kMostDigits = 20;
    std::array<char, 2 * kMostDigits> digits;
    char* const end = digits.data() + kMostDigits;
    const char* first = value <= 0xffffffffu ? put_digits_before(end, static_cast<std::uint32_t>(value), 1)
                                             : put_digits_before(end, value, 1);
    std::memcpy(at, first, kMostDigits);
    return at + (end - first);
}

// Exactly N digits of value (below 10^N) at `at`, two at a time, unrolled.
template <int N>
void put_exact_digits(char* at, std::uint32_t value) {
    if constexpr (N >= 2) {
        put_exact_digits<N - 2>(at, value / 100);
        std::memcpy(at + N - 2, &kDigitPairs[static_cast<std::size_t>(2 * (value % 100))], 2);
    } else if constexpr (N == 1) {
        *at = static_cast<char>('0' + value);
    }
}

// units / 10^D before the point, the rest as D digits after it. D is a constant so that the
// division is a multiplication and the digits after the point need no loop.
template <int D>
char* put_fixed(char* at, std::uint64_t units) {
    constexpr std::uint64_t scale = kPowersOfTen64[D];
    at = put_unsigned(at, units / scale);
    if constexpr (D > 0) {
        *at = '.';
        put_exact_digits<D>(at + 1, static_cast<std::uint32_t>(units % scale));
        at += 1 + D;
    }
    return at;
}

// Most cells are short fixed-point numbers: scaled to an integer they print without the general
// conversion. The scaling may be off by an ulp, so a value whose scaled fraction lies that close to
// a half, where rounding could go either way, is left to the exact conversion (nullptr).
char* put_scaled(char* at, double value, int decimals) {
    if (decimals < 0 || decimals >= static_cast<int>(kPowersOfTen.size())) return nullptr;
    const double scaled = std::fabs(value) * kPowersOfTen[static_cast<std::size_t>(decimals)];
    if (!(scaled < 1e15)) return nullptr;
    const auto whole = static_cast<std::uint64_t>(scaled);  // the floor, for a value not below zero
    const double fraction = scaled - static_cast<double>(whole);
    if (std::fabs(fraction - 0.5) <= scaled * 1e-15 + 1e-12) return nullptr;
    const std::uint64_t units = whole + (fraction > 0.5 ? 1 : 0);
    if (units != 0 && value < 0.0) *at++ = '-';
    switch (decimals) {
    case 0: return put_fixed<0>(at, units);
    case 1: return put_fixed<1>(at, units);
    case 2: return put_fixed<2>(at, units);
    case 3: return put_fixed<3>(at, units);
    case 4: return put_fixed<4>(at, units);
    case 5: return put_fixed<5>(at, units);
    case 6: return put_fixed<6>(at, units);
    case 7: return put_fixed<7>(at, units);
    case 8: return put_fixed<8>(at, units);
    default: return put_fixed<9>(at, units);
    }
}

}  // namespace

char* put_real(char* at, double value, int decimals) {
    if (!std::isfinite(value)) return at;
    if (char* end = put_scaled(at, value, decimals)) return end;
    const auto result =
        std::to_chars(at, at + kRealTextSize, value, std::chars_format::fixed, std::clamp(decimals, 0, kMaxDecimals));
    // A value that rounds to zero keeps no sign: "-0.00" would read as a reading below zero.
    const std::string_view text(at, result.ptr);
    if (text.starts_with('-') && text.find_first_not_of("0.", 1) == std::string_view::npos) {
        std::memmove(at, at + 1, text.size() - 1);
        return result.ptr - 1;
    }
    return result.ptr;
}

char* put_integer(char* at, std::int64_t value) {
    if (value < 0) *at++ = '-';
    // The magnitude in unsigned arithmetic: the lowest int64 has no positive counterpart.
    const auto bits = static_cast<std::uint64_t>(value);
    const std::uint64_t magnitude = value < 0 ? 0 - bits : bits;
    return put_unsigned(at, magnitude);
}

std::string real_text(double value, int decimals) {
    std::array<char, kRealTextSize> buffer;
    return {buffer.data(), put_real(buffer.data(), value, decimals)};
}

TextBlock::TextBlock(std::ostream& out) : m_out(out), m_data(kBlockSize + (std::size_t{1} << 16)) {}

void TextBlock::grow(std::size_t count) {
    if (m_size >= kBlockSize) write_out();
    if (m_size + count > m_data.size()) m_data.resize(m_size + count);
}

void TextBlock::write_out() {
    m_out.write(m_data.data(), static_cast<std::streamsize>(m_size));
    m_size = 0;
}

void throw_row_width(const TableRow& row, const TableSchema& schema) {
    throw ExportError("a row has " + std::to_string(row.size()) + " cells for " +
                      std::to_string(schema.columns.size()) + " columns");
}

void finish_text(std::ostream& out) {
    out.flush();
    if (!out) throw ExportError("the table could not be written out");
}

}  // namespace zel

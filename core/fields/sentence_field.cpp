#include "core/fields/sentence_field.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zel {

namespace {

// Where a number may start ("+-.0123456789"), in one pass over the text: find_first_of searches
// the set anew for every character, and the export reads every reading's fields through here.
std::size_t number_start(std::string_view text, std::size_t from) {
    for (std::size_t i = from; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') return i;
    }
    return std::string_view::npos;
}

// Fields are a few characters long: a loop finds their end sooner than a call to the library's
// search, which pays off only over long texts.
std::size_t separator_at(std::string_view text, std::size_t from, char sep) {
    for (std::size_t i = from; i < text.size(); ++i)
        if (text[i] == sep) return i;
    return std::string_view::npos;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A plain decimal of at most 15 digits, the common field, read without the general conversion:
// its digits as an integer and the power of ten are both exact doubles, so the one division
// rounds correctly and the value is the one from_chars gives. Anything else (an exponent, more
// digits, no digit at all) is nothing here and goes to from_chars.
std::optional<double> short_decimal(const char* at, const char* end) {
    const bool negative = at != end && *at == '-';
    if (negative) ++at;
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    for (; at != end && *at >= '0' && *at <= '9'; ++at, ++count)
        digits = digits * 10 + static_cast<unsigned>(*at - '0');
    if (at != end && *at == '.') {
        for (++at; at != end && *at >= '0' && *at <= '9'; ++at, ++count, ++decimals)
            digits = digits * 10 + static_cast<unsigned>(*at - '0');
    }
    if (count == 0 || count > 15 || (at != end && (*at == 'e' || *at == 'E'))) return std::nullopt;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<std::string_view> sentence_field(std::string_view text, int n, char sep, FieldRule rule) {
    if (n < 1) return std::nullopt;
    std::size_t position = 0;
    for (int field = 1;; ++field) {
        const std::size_t start = rule == FieldRule::Numeric ? number_start(text, position) : position;
        if (start == std::string_view::npos) return std::nullopt;
        const std::size_t end = separator_at(text, start, sep);
        if (field == n) return text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (end == std::string_view::npos) return std::nullopt;
        position = end + 1;
    }
}

std::optional<double> leading_number(std::string_view field) {
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || (field[i] >= '\t' && field[i] <= '\r'))) ++i;
    // from_chars takes a minus sign but not a plus sign.
    if (i < field.size() && field[i] == '+' && (i + 1 == field.size() || field[i + 1] != '-')) ++i;
    if (const auto value = short_decimal(field.data() + i, field.data() + field.size())) return value;
    double value = 0.0;
    const auto [end, error] = std::from_chars(field.data() + i, field.data() + field.size(), value);
    if (error != std::errc()) return std::nullopt;
    return value;
}

float numeric_field_value(std::string_view text, int n, char sep) { return numeric_field(text, n, sep).value; }

NumericField numeric_field(std::string_view text, int n, char sep) {
    const std::optional<std::string_view> field = sentence_field(text, n, sep, FieldRule::Numeric);
    if (!field) return {};
    const std::optional<double> value = leading_number(*field);
    if (!value) return {};
    // "-nan" or "1e300" would otherwise travel on into the row conversion.
    if (!std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max()) return {0.0f, true};
    return {static_cast<float>(*value), true};
}

}  // namespace zel

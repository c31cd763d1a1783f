#include "core/fields/sentence_field.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zel {

namespace {

// The characters a number may start with ("+-.0123456789"), looked up in one step: fields are
// found by walking the sentence, and the export reads every reading's fields through here.
constexpr auto kNumberStart = [] {
    std::array<bool, 256> starts{};
    for (const char c : std::string_view("+-.0123456789")) starts[static_cast<unsigned char>(c)] = true;
    return starts;
}();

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
    // A character below '0' wraps round to a large digit: one comparison tells a digit.
    const auto digit = [](char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; };
    const char* const whole = at;
    for (; at != end && digit(*at) <= 9; ++at) digits = digits * 10 + digit(*at);
    count = static_cast<int>(at - whole);
    if (at != end && *at == '.') {
        const char* const fraction = ++at;
        for (; at != end && digit(*at) <= 9; ++at) digits = digits * 10 + digit(*at);
        decimals = static_cast<int>(at - fraction);
        count += decimals;
    }
    if (count == 0 || count > 15 || (at != end && (*at == 'e' || *at == 'E'))) return std::nullopt;
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
    return negative ? -magnitude : magnitude;
}

}  // namespace

// Fields are a few characters long: plain loops find their ends sooner than the library's
// searches, which pay off only over long texts.
std::optional<std::string_view> sentence_field(std::string_view text, int n, char sep, FieldRule rule) {
    if (n < 1) return std::nullopt;
    const char* at = text.data();
    const char* const end = at + text.size();
    for (int field = 1;; ++field) {
        if (rule == FieldRule::Numeric) {
            while (at != end && !kNumberStart[static_cast<unsigned char>(*at)]) ++at;
            if (at == end) return std::nullopt;
        }
        const char* stop = at;
        while (stop != end && *stop != sep) ++stop;
        if (field == n) return std::string_view(at, static_cast<std::size_t>(stop - at));
        if (stop == end) return std::nullopt;
        at = stop + 1;
    }
}

SentenceFields::SentenceFields(std::string_view text, char sep) : m_text(text), m_sep(sep) {
    for (std::size_t i = 0; i < text.size() && m_separators < kMostSeparators; ++i)
        if (text[i] == sep) m_at[static_cast<std::size_t>(m_separators++)] = i;
}

std::optional<std::string_view> SentenceFields::field(int n) const {
    if (n < 1) return std::nullopt;
    if (n >= kMostSeparators) return sentence_field(m_text, n, m_sep);
    // Field n lies between separators n - 1 and n; all of those there are were found.
    if (n - 1 > m_separators) return std::nullopt;
    const std::size_t begin = n == 1 ? 0 : m_at[static_cast<std::size_t>(n - 2)] + 1;
    const std::size_t end = n <= m_separators ? m_at[static_cast<std::size_t>(n - 1)] : m_text.size();
    return m_text.substr(begin, end - begin);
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

#include "core/fields/sentence_field.h"

#include <charconv>
#include <cmath>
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

}  // namespace

std::optional<std::string_view> sentence_field(std::string_view text, int n, char sep, FieldRule rule) {
    if (n < 1) return std::nullopt;
    std::size_t position = 0;
    for (int field = 1;; ++field) {
        const std::size_t start = rule == FieldRule::Numeric ? number_start(text, position) : position;
        if (start == std::string_view::npos) return std::nullopt;
        const std::size_t end = text.find(sep, start);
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

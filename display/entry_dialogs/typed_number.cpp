/*
 * Turns operator-typed text into a double, a float or an int. typed_float and typed_int are both
 * built on typed_number, so all three share its blank skipping and its zero for unreadable or
 * non-finite input.
 */
#include "display/entry_dialogs/typed_number.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace zel {

double typed_number(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) return 0.0;
    text.remove_prefix(start);
    // from_chars takes a minus sign but no plus sign.
    if (text.starts_with('+') && !text.substr(1).starts_with('-')) text.remove_prefix(1);
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || !std::isfinite(value)) return 0.0;
    return value;
}

float typed_float(std::string_view text) {
    double value = typed_number(text);
    if (std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return 0.0f;
    return static_cast<float>(value);
}

int typed_int(std::string_view text) {
    double value = std::trunc(typed_number(text));
    // Values at or beyond the int limits saturate before the cast, because converting an
    // out-of-range double such as 3e9 to int is undefined.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace zel

#include "core/fields/fixed_field.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace zel {

namespace {

// The field as its own NUL-ended text, so that the conversion stops at the field's end.
std::string field_text(std::string_view frame, std::size_t at, std::size_t width) {
    return frame.size() < at + width ? std::string() : std::string(frame.substr(at, width));
}

}  // namespace

double fixed_field_value(std::string_view frame, std::size_t at, std::size_t width) {
    return std::strtod(field_text(frame, at, width).c_str(), nullptr);
}

int fixed_field_integer(std::string_view frame, std::size_t at, std::size_t width) {
    return static_cast<int>(std::strtol(field_text(frame, at, width).c_str(), nullptr, 10));
}

float fixed_field_reading(std::string_view frame, std::size_t at, std::size_t width) {
    const double value = fixed_field_value(frame, at, width);
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(value);
}

}  // namespace zel

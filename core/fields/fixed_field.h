#pragma once

#include <cstddef>
#include <string_view>

namespace zel {

// A fixed-width field of a text frame (columns at .. at + width - 1), read as the C library's
// decimal conversion reads it: leading blanks skipped, the number read as far as it goes, 0 for
// no number at all. A frame too short for the field reads it as 0 rather than reading past it.
double fixed_field_value(std::string_view frame, std::size_t at, std::size_t width);
int fixed_field_integer(std::string_view frame, std::size_t at, std::size_t width);

// The field's value in single precision, as readings are handled; a value that is not finite
// there ("nan", "9e99") reads 0, so that it travels on into no row, sum or text.
float fixed_field_reading(std::string_view frame, std::size_t at, std::size_t width);

}  // namespace zel

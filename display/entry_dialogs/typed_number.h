#pragma once

// Numbers as the operator types them into an edit.

#include <string_view>

namespace zel {

// The number at the start of the text, as a standard string-to-double conversion reads it:
// leading blanks skipped, a sign, digits, a point, an exponent; what follows is ignored. Text
// that does not begin with a number reads as 0, and so does a number beyond the double range,
// "inf" and "nan": nothing typed may put an infinity into the settings.
double typed_number(std::string_view text);

// The same for a single-precision setting: a number beyond the float range also reads as 0.
float typed_float(std::string_view text);

// Truncated toward zero and saturated to the int range.
int typed_int(std::string_view text);

}  // namespace zel

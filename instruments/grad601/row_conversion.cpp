/*
 * Converts a reading to a screen row, counted down from the scale's maximum and multiplied by its
 * factor. The float and double overloads share one truncation, which sends NaN to 0 and saturates
 * at the int32 limits.
 */
#include "instruments/grad601/row_conversion.h"

#include <cmath>
#include <limits>

namespace zel {

namespace {

template <typename Real>
std::int32_t truncated_row(Real row) {
    // NaN row gives 0.
    if (std::isnan(row)) return 0;
    // With 2^31 exact in both float and double the bounds test exactly; inside them the cast
    // truncates toward zero: maximum 100, value 97.5, factor 2 gives 5.
    constexpr Real kLimit = 2147483648.0;  // 2^31, exactly representable
    if (row >= kLimit) return std::numeric_limits<std::int32_t>::max();
    if (row <= -kLimit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(row);
}

}  // namespace

std::int32_t row_of(float value, RowScale scale) {
    const float distance = scale.maximum - value;
    return truncated_row(distance * scale.factor);
}

std::int32_t row_of(double value, RowScale scale) {
    const double distance = static_cast<double>(scale.maximum) - value;
    return truncated_row(distance * static_cast<double>(scale.factor));
}

}  // namespace zel

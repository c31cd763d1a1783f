/*
 * Rounds the interval over the period to a clamped factor.
 */
#include "core/run/decimation.h"

#include <algorithm>
#include <cmath>

namespace zel {

namespace {
constexpr double kMostFactor = 1.0e6;
}  // namespace

int decimation_factor_for(double interval_s, double period_ms) {
    const double factor = std::trunc(interval_s * 1000.0 / period_ms + 0.5);
    // A NaN quotient also fails this test. For example, 0.5 s at 91 ms gives trunc(5.99) = 5.
    if (!(factor >= 1.0)) return 1;
    return static_cast<int>(std::min(factor, kMostFactor));
}

}  // namespace zel

#pragma once

namespace zel {

// The readers' decimation factor that hands over a reading every `interval_s` seconds from an
// instrument sending every `period_ms`: truncate(interval x 1000 / period + 0.5), at least 1. An
// interval from a damaged settings file (negative, not a number, huge) gives 1 or saturates at a
// million rather than overflowing.
int decimation_factor_for(double interval_s, double period_ms);

}  // namespace zel

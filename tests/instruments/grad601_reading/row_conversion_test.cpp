/*
 * Checks row_of, which turns a float reading into a screen row as (maximum - value) * scale,
 * truncated toward zero in single precision and held at the int32 limits.
 */
#include "instruments/grad601/row_conversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace zel {
namespace {

TEST(RowConversion, TruncatesTowardZeroInSinglePrecision) {
    struct Case {
        float value;
        RowScale scale;
        std::int32_t row;
    };
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    // (500 - 140) * 0.09 = 32.4 gives 32, and -3e38 at scale 10 lies far past int32, so the row
    // saturates at kMax.
    const Case cases[] = {
        {140.0f, {500.0f, 0.09f}, 32},    // 32.4
        {120.0f, {500.0f, 0.09f}, 34},    // 34.2
        {2000.0f, {2000.0f, 0.1155f}, 0},
        {2100.0f, {2000.0f, 0.1f}, -10},  // above the maximum: above the window, not clipped here
        {2009.0f, {2000.0f, 0.1f}, 0},    // -0.9 truncates toward zero
        {-3e38f, {2000.0f, 10.0f}, kMax},
        {3e38f, {-2000.0f, 10.0f}, kMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(row_of(c.value, c.scale), c.row);
    }
}

}  // namespace
}  // namespace zel

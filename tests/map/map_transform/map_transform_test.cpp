#include "map/map_transform/map_transform.h"

#include <gtest/gtest.h>

#include <limits>

namespace zel {
namespace {

// Quarter-VGA landscape, map width 10 m: W = 212, centre 106, 21.2 pixels per metre.
constexpr MapTransform kQuarterVga{5000.0, 7000.0, 106, 106, 21.2};

TEST(MapTransform, NorthIsUpAndPixelsTruncate) {
    EXPECT_EQ(kQuarterVga.to_pixel(5000.0, 7000.0), (WorldPixel{106, 106}));
    EXPECT_EQ(kQuarterVga.to_pixel(5001.0, 7001.0), (WorldPixel{127, 84}));
    // Truncation is toward zero on both sides of the origin of the pixel plane.
    EXPECT_EQ(kQuarterVga.to_pixel(5000.0 - 106.5 / 21.2, 7000.0 + 106.5 / 21.2), (WorldPixel{0, 0}));
    EXPECT_EQ(kQuarterVga.to_pixel(5000.0 - 107.5 / 21.2, 7000.0 + 107.5 / 21.2), (WorldPixel{-1, -1}));
}

TEST(MapTransform, PositionsWithoutAPixelAreRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(kQuarterVga.to_pixel(1e12, 7000.0));
    EXPECT_FALSE(kQuarterVga.to_pixel(5000.0, -1e12));
    EXPECT_FALSE(kQuarterVga.to_pixel(inf, 7000.0));
    EXPECT_FALSE(kQuarterVga.to_pixel(5000.0, nan));
}

}  // namespace
}  // namespace zel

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

TEST(MapTransform, OfARunFromTheProfileAreaAndTheMapWidth) {
    struct Case {
        int profile_width;
        ScreenClass screen;
        std::int32_t map_width;
        int side;
        WorldPixel one_east_one_north;
    };
    const Case cases[] = {
        {215, ScreenClass::QuarterVga, 10, 212, {127, 84}},  // 21.2 pixels per metre
        {435, ScreenClass::Vga, 10, 430, {258, 172}},        // 43 pixels per unit
        {435, ScreenClass::Larger, 3, 430, {358, 71}},       // 143.33 pixels per unit
        {215, ScreenClass::QuarterVga, 0, 212, {318, -106}},  // a width below 1 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile_width);
        const int side = map_drawing_side(c.profile_width, c.screen);
        EXPECT_EQ(side, c.side);
        const MapTransform t = map_transform(side, c.map_width, 5000.0, 7000.0);
        EXPECT_EQ(t.to_pixel(5000.0, 7000.0), (WorldPixel{side / 2, side / 2}));
        EXPECT_EQ(t.to_pixel(5001.0, 7001.0), c.one_east_one_north);
    }
    // The scale is a single-precision quotient.
    EXPECT_EQ(map_pixels_per_unit(212, 10), static_cast<double>(21.2f));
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

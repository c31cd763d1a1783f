/*
 * Tests for scale_down, which shrinks a bitmap by averaging the source area each target pixel
 * covers. Rows are built as greys by grey_row and read back by red_levels, so each case compares
 * one channel's levels. Other tests check channels in two dimensions and the 0 by 0 result for
 * refused targets.
 */
#include "tools/desktop/icon_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace zel::desktop {
namespace {

using platform::Bitmap;
using platform::rgb;

// Each level is cast to a byte, so it must lie in 0..255; all three channels get it.
Bitmap grey_row(const std::vector<int>& levels) {
    Bitmap b({static_cast<int>(levels.size()), 1});
    for (int x = 0; x < b.width(); ++x) {
        const auto v = static_cast<std::uint8_t>(levels[static_cast<std::size_t>(x)]);
        b.set_pixel(x, 0, rgb(v, v, v));
    }
    return b;
}

// One channel is enough, as grey_row sets all three equal.
std::vector<int> red_levels(const Bitmap& b) {
    std::vector<int> out;
    for (int x = 0; x < b.width(); ++x) out.push_back(platform::red(b.pixel(x, 0)));
    return out;
}

TEST(IconScale, EachTargetPixelAveragesItsShareOfTheSource) {
    struct Case {
        std::vector<int> source;
        int width;
        std::vector<int> expected;
    };
    // E.g. {0, 90, 180} to 2: each target covers 1.5 pixels, (0 + 45) / 1.5 = 30 and (45 + 180) /
    // 1.5 = 150; 127.5 rounds up to 128.
    const Case cases[] = {
        {{0, 255, 0, 255}, 2, {128, 128}},   // a thin line keeps its weight instead of vanishing
        {{0, 90, 180}, 2, {30, 150}},        // the middle pixel is shared half and half
        {{10, 20, 30, 40, 50}, 5, {10, 20, 30, 40, 50}},  // same size: unchanged
        {{0, 60, 120, 180, 240}, 1, {120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.source) + " to " + std::to_string(c.width));
        const Bitmap scaled = scale_down(grey_row(c.source), {c.width, 1});
        ASSERT_EQ(scaled.size(), (platform::Size{c.width, 1}));
        EXPECT_EQ(red_levels(scaled), c.expected);
    }
}

TEST(IconScale, ChannelsAreAveragedApartInBothDirections) {
    Bitmap b({2, 2});
    b.set_pixel(0, 0, rgb(200, 0, 0));
    b.set_pixel(1, 0, rgb(0, 100, 0));
    b.set_pixel(0, 1, rgb(0, 0, 40));
    b.set_pixel(1, 1, rgb(0, 0, 40));
    const Bitmap one = scale_down(b, {1, 1});
    ASSERT_EQ(one.size(), (platform::Size{1, 1}));
    // Each channel is its sum over four pixels divided by 4: 200/4, 100/4 and 80/4.
    EXPECT_EQ(one.pixel(0, 0), rgb(50, 25, 20));
}

TEST(IconScale, EnlargingOrEmptyTargetsAreRefused) {
    const Bitmap b({4, 4}, rgb(1, 2, 3));
    EXPECT_EQ(scale_down(b, {5, 4}).size(), (platform::Size{0, 0}));
    EXPECT_EQ(scale_down(b, {4, 0}).size(), (platform::Size{0, 0}));
}

}  // namespace
}  // namespace zel::desktop

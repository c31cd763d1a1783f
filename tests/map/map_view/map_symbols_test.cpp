// The map's point symbols by their painted pixels, and the track's pixel index.
#include "map/map_view/map_symbols.h"

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

#include "map/map_view/pixel_index.h"

namespace zel {
namespace {

constexpr platform::Color kInk = 0x0000FFu;

int painted(const platform::Bitmap& b) {
    int n = 0;
    for (platform::Color c : b.pixels()) n += c == kInk ? 1 : 0;
    return n;
}

TEST(MapSymbols, EachSizeCoversItsShape) {
    struct Case {
        int size;
        ScreenClass screen;
        int pixels;
    };
    const Case cases[] = {
        {0, ScreenClass::QuarterVga, 1},        // one pixel
        {1, ScreenClass::QuarterVga, 5},        // cross of half size 1
        {2, ScreenClass::QuarterVga, 9},        // 3 x 3 square
        {3, ScreenClass::QuarterVga, 9 + 4},    // 3 x 3 square with the arms of a half-2 cross
        {4, ScreenClass::QuarterVga, 25},       // 5 x 5 square
        {5, ScreenClass::QuarterVga, 25 + 4},   // 5 x 5 square, arms of a half-3 cross beyond it
        {4, ScreenClass::Vga, 81 + 8},          // one size up: 9 x 9 square, arms of a half-6 cross
        {5, ScreenClass::Vga, 121},             // one size up: the 11 x 11 square
        {5, ScreenClass::Larger, 121},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << c.size << " screen " << static_cast<int>(c.screen));
        platform::Bitmap target({40, 40}, platform::colors::white);
        platform::Painter p(target);
        const SymbolPaint paint{platform::Pen::solid(kInk), platform::Brush::solid(kInk), kInk,
                                effective_symbol_index(c.size, c.screen)};
        draw_symbol(p, {20, 20}, paint, c.screen);
        EXPECT_EQ(painted(target), c.pixels);
        EXPECT_EQ(target.pixel(20, 20), kInk);
    }
}

TEST(MapSymbols, TheCrossReachesItsHalfSizeEachWay) {
    platform::Bitmap target({40, 40}, platform::colors::white);
    platform::Painter p(target);
    draw_current_symbol(p, {20, 20}, 9, platform::Pen::solid(kInk));
    EXPECT_EQ(painted(target), 19 + 19 - 1);
    for (platform::Point at : {platform::Point{11, 20}, {29, 20}, {20, 11}, {20, 29}})
        EXPECT_EQ(target.pixel(at.x, at.y), kInk);
    for (platform::Point at : {platform::Point{10, 20}, {30, 20}, {20, 10}, {20, 30}})
        EXPECT_EQ(target.pixel(at.x, at.y), platform::colors::white);
}

TEST(PixelIndex, KeepsEntriesInRowOrderUntilFull) {
    std::array<std::int32_t, 4> xs{};
    std::array<std::int32_t, 4> ys{};
    std::int32_t count = 0;
    PixelIndex index{xs, ys, count};
    EXPECT_TRUE(index.insert({1, 50}));
    EXPECT_TRUE(index.insert({2, 10}));
    EXPECT_TRUE(index.insert({3, 50}));
    EXPECT_TRUE(index.insert({4, 30}));
    EXPECT_FALSE(index.insert({5, 0}));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(ys, (std::array<std::int32_t, 4>{10, 30, 50, 50}));
    EXPECT_EQ(xs, (std::array<std::int32_t, 4>{2, 4, 1, 3}));

    const IndexRange middle = rows_between(ys, 11, 50);
    EXPECT_EQ(middle.first, 1u);
    EXPECT_EQ(middle.last, 4u);
    const IndexRange none = rows_between(ys, 31, 49);
    EXPECT_EQ(none.first, none.last);
}

}  // namespace
}  // namespace zel

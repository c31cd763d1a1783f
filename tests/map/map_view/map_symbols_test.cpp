/*
 * Checks the saved-position symbol and the current-position cross by drawing them into a white
 * bitmap and reading the pixels back. picture() turns a drawing into rows of text, so each
 * expected shape is written out and compared row by row. The cross test measures arm lengths pixel
 * by pixel instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map/map_view/map_symbols.h"
#include "platform/gfx/bitmap.h"

namespace zel {
namespace {

using platform::Bitmap;
using platform::Color;
using platform::Painter;
using platform::rgb;

constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kRed = rgb(255, 0, 0);

// A symbol drawn at the middle of a 15x15 picture, as rows of '#' (symbol) and '.' (white).
std::vector<std::string> picture(int size, ScreenClass screen, double unit) {
    Bitmap b({15, 15}, kWhite);
    Painter p(b);
    const MapResources r = map_resources({0, 255, 0}, screen);  // saved positions in red
    draw_position_symbol(p, {7, 7}, size, r.saved, screen, unit);
    std::vector<std::string> rows;
    for (int y = 0; y < 15; ++y) {
        std::string row;
        // Any colour other than the symbol's red or the white ground becomes '?', so stray pixels
        // fail the comparison.
        for (int x = 0; x < 15; ++x) row += b.pixel(x, y) == kRed ? '#' : (b.pixel(x, y) == kWhite ? '.' : '?');
        // Columns 2 to 12 and, below, rows 2 to 12: an 11 by 11 view whose centre, pixel (7, 7),
        // is row 5, column 5.
        rows.push_back(row.substr(2, 11));
    }
    return {rows.begin() + 2, rows.begin() + 13};
}

// On QuarterVga with unit 1, size 0 is one pixel and larger sizes grow from a cross of half size 1
// up to a cross of 3 over a square of 2. With ScreenClass::Vga and unit 2, size 5 fills the whole
// 11 by 11 view and size 0 is already a cross with arms of 2.
TEST(MapSymbols, SixSizesOnQuarterVgaAndOneStepUpOnLargerScreens) {
    struct Case {
        const char* what;
        int size;
        ScreenClass screen;
        double unit;
        std::vector<std::string> rows;
    } cases[] = {
        {"a pixel", 0, ScreenClass::QuarterVga, 1.0,
         {"...........", "...........", "...........", "...........", "...........", ".....#.....",
          "...........", "...........", "...........", "...........", "..........."}},
        {"a cross of half size 1", 1, ScreenClass::QuarterVga, 1.0,
         {"...........", "...........", "...........", "...........", ".....#.....", "....###....",
          ".....#.....", "...........", "...........", "...........", "..........."}},
        {"a square of half size 1", 2, ScreenClass::QuarterVga, 1.0,
         {"...........", "...........", "...........", "...........", "....###....", "....###....",
          "....###....", "...........", "...........", "...........", "..........."}},
        {"a cross of 2 over a square of 1", 3, ScreenClass::QuarterVga, 1.0,
         {"...........", "...........", "...........", ".....#.....", "....###....", "...#####...",
          "....###....", ".....#.....", "...........", "...........", "..........."}},
        {"a cross of 3 over a square of 2", 5, ScreenClass::QuarterVga, 1.0,
         {"...........", "...........", ".....#.....", "...#####...", "...#####...", "..#######..",
          "...#####...", "...#####...", ".....#.....", "...........", "..........."}},
        {"VGA size 5 is a square of half size 5", 5, ScreenClass::Vga, 2.0,
         std::vector<std::string>(11, "###########")},
        {"VGA size 0 is a cross of the unit 2", 0, ScreenClass::Vga, 2.0,
         {"...........", "...........", "...........", ".....#.....", ".....#.....", "...#####...",
          ".....#.....", ".....#.....", "...........", "...........", "..........."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(picture(c.size, c.screen, c.unit), c.rows);
    }
}

// current_symbol maps sizes 0 to 5 onto a cross whose arm length is the second value, 3 up to 9.
// The right arm is counted by walking red pixels from the centre; the left end must sit exactly at
// centre minus half, and the lower arm must reach half.
TEST(MapSymbols, CurrentCrossFollowsTheSizeIndex) {
    const std::pair<int, CurrentSymbol> cases[] = {
        {0, {7, 3}}, {1, {9, 4}}, {2, {11, 5}}, {3, {13, 6}}, {4, {15, 7}}, {5, {19, 9}}};
    for (const auto& [size, symbol] : cases) {
        SCOPED_TRACE(size);
        EXPECT_EQ(current_symbol(size), symbol);
        Bitmap b({25, 25}, kWhite);
        Painter p(b);
        draw_current_symbol(p, {12, 12}, symbol, platform::Pen::solid(kRed));
        int arm = 0;
        while (12 + arm + 1 < 25 && b.pixel(12 + arm + 1, 12) == kRed) ++arm;
        EXPECT_EQ(arm, symbol.half);
        EXPECT_EQ(b.pixel(12 - symbol.half, 12), kRed);
        EXPECT_EQ(b.pixel(12 - symbol.half - 1, 12), kWhite);
        EXPECT_EQ(b.pixel(12, 12 + symbol.half), kRed);
    }
}

}  // namespace
}  // namespace zel

/*
 * Tests the Painter's raster rules on small bitmaps by comparing text pictures. picture turns a
 * bitmap into one character per pixel by colour, and rows builds the expected grid, so a mismatch
 * prints readably. expect_scenes gives each scene a fresh paper bitmap and a painter with the
 * solid ink pen and fill brush, then runs the scene's draw function and compares. The tests cover
 * line end points and wide pens, a line rule checked against a direct computation on random lines,
 * rectangles and ellipses, clipping to windows and extreme coordinates, save and restore,
 * scrolling and copies, and the damage a Framebuffer records.
 */
#include "platform/gfx/painter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zel::platform {
namespace {

// The three colours must differ so picture can tell pen, brush and paper apart; any other colour
// shows as '?'.
constexpr Color kInk = rgb(0, 0, 255);
constexpr Color kFill = rgb(0, 255, 0);
constexpr Color kPaper = colors::white;

// A picture of the bitmap as text: '#' ink (pen), 'o' fill (brush), '.' paper, '?' other.
std::string picture(const Bitmap& b) {
    std::string s;
    for (int y = 0; y < b.height(); ++y) {
        for (int x = 0; x < b.width(); ++x) {
            const Color c = b.pixel(x, y);
            s += c == kInk ? '#' : c == kFill ? 'o' : c == kPaper ? '.' : '?';
        }
        s += '\n';
    }
    return s;
}

std::string rows(std::initializer_list<const char*> lines) {
    std::string s;
    for (const char* l : lines) s += std::string(l) + '\n';
    return s;
}

struct Scene {
    const char* name;
    std::function<void(Painter&)> draw;
    std::string expected;
};

// Each scene gets a new bitmap and painter, so a pen or brush set inside one scene's draw never
// carries into the next.
void expect_scenes(Size size, const std::vector<Scene>& scenes) {
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        Bitmap b(size, kPaper);
        Painter p(b);
        p.set_pen(Pen::solid(kInk));
        p.set_brush(Brush::solid(kFill));
        scene.draw(p);
        EXPECT_EQ(picture(b), scene.expected) << "got:\n" << picture(b);
    }
}

TEST(PainterLines, LeaveTheirEndPointUnpainted) {
    // From 1,1 to 5,1 paints x 1 to 4, while leftwards from 5,1 to 1,1 paints x 5 down to 2, so
    // the pixel left out is always the to point, not the rightmost one.
    expect_scenes({6, 4}, {
        {"horizontal", [](Painter& p) { p.draw_line({1, 1}, {5, 1}); },
         rows({"......", ".####.", "......", "......"})},
        {"leftwards", [](Painter& p) { p.draw_line({5, 1}, {1, 1}); },
         rows({"......", "..####", "......", "......"})},
        {"diagonal", [](Painter& p) { p.draw_line({0, 0}, {3, 3}); },
         rows({"#.....", ".#....", "..#...", "......"})},
        {"shallow", [](Painter& p) { p.draw_line({0, 0}, {6, 2}); },
         rows({"##....", "..###.", ".....#", "......"})},
        {"steep", [](Painter& p) { p.draw_line({0, 0}, {1, 4}); },
         rows({"#.....", "#.....", "#.....", ".#...."})},
        {"zero length", [](Painter& p) { p.draw_line({2, 2}, {2, 2}); },
         rows({"......", "......", "......", "......"})},
        {"null pen", [](Painter& p) { p.set_pen(Pen::null()); p.draw_line({0, 1}, {5, 1}); },
         rows({"......", "......", "......", "......"})},
        // Each vertex is painted once by the segment it starts; only the last stays unpainted,
        // like the column to the right of the profile's newest sample.
        {"polyline", [](Painter& p) {
             const Point pts[] = {{0, 0}, {3, 0}, {3, 3}, {0, 3}};
             p.draw_polyline(pts);
         },
         rows({"####..", "...#..", "...#..", ".###.."})},
    });
}

TEST(PainterLines, WidePensAreCentredOnTheLine) {
    const std::vector<std::string> horizontal = {
        rows({"......", "......", "......", ".####.", "......", "......", "......"}),
        rows({"......", "......", ".####.", ".####.", "......", "......", "......"}),
        rows({"......", "......", ".####.", ".####.", ".####.", "......", "......"}),
        rows({"......", ".####.", ".####.", ".####.", ".####.", "......", "......"}),
        rows({"......", ".####.", ".####.", ".####.", ".####.", ".####.", "......"}),
    };
    // A pen of width w covers 3 - w/2 to 3 + (w-1)/2 across the line, so width 4 covers 1 to 4 and
    // an even pen puts its extra pixel on the low side.
    for (int width = 1; width <= 5; ++width) {
        SCOPED_TRACE("width " + std::to_string(width));
        Bitmap h({6, 7}, kPaper);
        Painter ph(h);
        ph.set_pen(Pen::solid(kInk, width));
        ph.draw_line({1, 3}, {5, 3});
        EXPECT_EQ(picture(h), horizontal[width - 1]) << picture(h);

        // The same pen on a vertical line spreads across x by the same rule.
        Bitmap v({7, 6}, kPaper);
        Painter pv(v);
        pv.set_pen(Pen::solid(kInk, width));
        pv.draw_line({3, 1}, {3, 5});
        for (int x = 0; x < 7; ++x) {
            const bool covered = x >= 3 - width / 2 && x <= 3 + (width - 1) / 2;
            for (int y = 0; y < 6; ++y) {
                EXPECT_EQ(v.pixel(x, y) == kInk, covered && y >= 1 && y < 5) << x << "," << y;
            }
        }
    }
}

// Every line, straight or slanted, any pen and any clip, paints exactly the pixels of the rule
// worked out pixel by pixel: step i along the major axis has taken
// (2 * minor * i + major - 1) / (2 * major) minor steps, and the end point is left out.
TEST(PainterLines, EveryLineFollowsThePixelRule) {
    // A fixed seed makes the 600 lines the same on every run, so a failing line can be drawn
    // again.
    std::mt19937 random(601);
    // Coordinates from -12 to 44 reach past both sides of the 32 px bitmap, so many lines start or
    // end off the target.
    std::uniform_int_distribution<int> coordinate(-12, 44);
    std::uniform_int_distribution<int> width(1, 4);
    for (int line = 0; line < 600; ++line) {
        Point from{coordinate(random), coordinate(random)};
        Point to{coordinate(random), coordinate(random)};
        // A third of the lines straight: they take a path of their own.
        if (line % 3 == 0) to.y = from.y;
        if (line % 3 == 1) to.x = from.x;
        const int pen = width(random);
        // The clip's top-left is halved into -6 to 22 and its far corner is fixed at 32,30, so a
        // clip may begin off the bitmap or cut into it.
        const Rect clip{coordinate(random) / 2, coordinate(random) / 2, 32, 30};
        SCOPED_TRACE(std::to_string(from.x) + "," + std::to_string(from.y) + " to " + std::to_string(to.x) + "," +
                     std::to_string(to.y) + " pen " + std::to_string(pen));

        Bitmap drawn({32, 32}, kPaper);
        Painter p(drawn);
        p.add_clip_rect(clip);
        p.set_pen(Pen::solid(kInk, pen));
        p.draw_line(from, to);

        Bitmap expected({32, 32}, kPaper);
        const int dx = std::abs(to.x - from.x);
        const int dy = std::abs(to.y - from.y);
        // Ties go to x, so a 45-degree line steps along x.
        const bool x_major = dx >= dy;
        const int major = std::max(dx, dy);
        const int minor = std::min(dx, dy);
        const int major_step = (x_major ? to.x >= from.x : to.y >= from.y) ? 1 : -1;
        const int minor_step = (x_major ? to.y >= from.y : to.x >= from.x) ? 1 : -1;
        const auto paint = [&](int x, int y) {
            if (clip.intersected(drawn.bounds()).contains({x, y})) expected.set_pixel(x, y, kInk);
        };
        for (int i = 0; i < major; ++i) {
            // Rounds minor * i / major to the nearest integer, with exact halves going down. For
            // 0,0 to 6,2, k is (4i + 5) / 12, giving 0, 0, 1, 1, 1, 2 for i from 0 to 5, which are
            // the pixels of the shallow scene.
            const int k = (2 * minor * i + major - 1) / (2 * major);
            const int m = (x_major ? from.x : from.y) + major_step * i;
            const int n = (x_major ? from.y : from.x) + minor_step * k;
            // The pen spreads only across the minor axis, so a width-3 pen at n covers n - 1 to n
            // + 1.
            for (int across = n - pen / 2; across <= n + (pen - 1) / 2; ++across) {
                if (x_major) paint(m, across); else paint(across, m);
            }
        }
        // ASSERT stops at the first wrong line, so one broken case does not report hundreds of
        // failures.
        ASSERT_EQ(picture(drawn), picture(expected));
    }
}

TEST(PainterShapes, RectanglesExcludeRightAndBottomEdges) {
    // Rect {1,1,6,5} covers x 1 to 5 and y 1 to 4. The pen outlines it one pixel wide and the
    // brush fills the 3 by 2 inside. A width-2 pen spreads border column 1 to columns 0 and 1, and
    // border column 5 to columns 4 and 5. draw_rect accepts corners in either order, but fill_rect
    // with inverted corners draws nothing.
    expect_scenes({7, 6}, {
        {"pen and brush", [](Painter& p) { p.draw_rect({1, 1, 6, 5}); },
         rows({".......", ".#####.", ".#ooo#.", ".#ooo#.", ".#####.", "......."})},
        {"corners in either order", [](Painter& p) { p.draw_rect({6, 5, 1, 1}); },
         rows({".......", ".#####.", ".#ooo#.", ".#ooo#.", ".#####.", "......."})},
        {"null pen fills the whole rectangle", [](Painter& p) {
             p.set_pen(Pen::null());
             p.draw_rect({1, 1, 6, 5});
         },
         rows({".......", ".ooooo.", ".ooooo.", ".ooooo.", ".ooooo.", "......."})},
        {"null brush keeps the inside", [](Painter& p) {
             p.set_brush(Brush::null());
             p.draw_rect({1, 1, 6, 5});
         },
         rows({".......", ".#####.", ".#...#.", ".#...#.", ".#####.", "......."})},
        {"wide pen centred on the border", [](Painter& p) {
             p.set_pen(Pen::solid(kInk, 2));
             p.draw_rect({1, 1, 6, 6});
         },
         rows({"######.", "######.", "##oo##.", "##oo##.", "######.", "######."})},
        {"fill", [](Painter& p) { p.fill_rect({1, 2, 4, 4}, kFill); },
         rows({".......", ".......", ".ooo...", ".ooo...", ".......", "......."})},
        {"inverted fill draws nothing", [](Painter& p) { p.fill_rect({4, 4, 1, 2}, kFill); },
         rows({".......", ".......", ".......", ".......", ".......", "......."})},
        {"ellipse stays in its box", [](Painter& p) { p.draw_ellipse({0, 0, 7, 5}); },
         rows({".#####.", "#ooooo#", "#ooooo#", "#ooooo#", ".#####.", "......."})},
        {"ellipse with a null pen", [](Painter& p) {
             p.set_pen(Pen::null());
             p.draw_ellipse({0, 0, 7, 5});
         },
         rows({".ooooo.", "ooooooo", "ooooooo", "ooooooo", ".ooooo.", "......."})},
        {"pixel", [](Painter& p) { p.set_pixel({6, 5}, kInk); },
         rows({".......", ".......", ".......", ".......", ".......", "......#"})},
    });
}

TEST(PainterClip, WindowSurfaceDrawsOnlyInsideItsRectangle) {
    Bitmap b({8, 6}, kPaper);
    // A window rectangle of 2,1 to 6,4 makes 2,1 the origin and limits drawing to a 4 by 3 area,
    // so the huge fill lands only there and clip_rect reports the area in window coordinates.
    Painter p(b, Rect{2, 1, 6, 4});
    p.fill_rect({-100, -100, 100, 100}, kFill);
    p.set_pen(Pen::solid(kInk));
    p.draw_line({0, 0}, {50, 0});  // origin is the window's top-left
    EXPECT_EQ(picture(b), rows({"........", "..####..", "..oooo..", "..oooo..", "........",
                                "........"}));
    EXPECT_EQ(p.clip_rect(), (Rect{0, 0, 4, 3}));
    // pixel answers with no value for window x 4, one past the window's width.
    EXPECT_FALSE(p.pixel({4, 0}).has_value());
    EXPECT_EQ(p.pixel({3, 2}), kFill);
}

TEST(PainterClip, DrawingOffTheTargetIsClippedNotWrapped) {
    // A width-5 pen on row 0 covers rows -2 to 2; only rows 0 to 2 remain, at x 0 to 2 because the
    // end point 3 is left out.
    expect_scenes({5, 4}, {
        {"line from far outside",
         [](Painter& p) { p.draw_line({-1000, 2}, {1000, 2}); },
         rows({".....", ".....", "#####", "....."})},
        {"wide pen at the edge", [](Painter& p) {
             p.set_pen(Pen::solid(kInk, 5));
             p.draw_line({0, 0}, {3, 0});
         },
         rows({"###..", "###..", "###..", "....."})},
        {"ellipse larger than the target",
         [](Painter& p) { p.set_pen(Pen::null()); p.draw_ellipse({-20, -20, 25, 24}); },
         rows({"ooooo", "ooooo", "ooooo", "ooooo"})},
        {"pixel outside", [](Painter& p) { p.set_pixel({5, 0}, kInk); p.set_pixel({-1, 1}, kInk); },
         rows({".....", ".....", ".....", "....."})},
    });
}

// Rows computed from readings far out of range reach the painter unclipped: they must cost
// only their visible part and draw exactly that part.
TEST(PainterClip, WildCoordinatesDrawTheirVisiblePartOnly) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        std::function<void(Painter&)> draw;
        std::string expected;
    };
    // Each case draws into the window at 2,1, so window x 1 is bitmap column 3. Some spans, such
    // as kMin to kMax, exceed the int range, yet only their visible pixels may be painted. The pen
    // of width kMax covers every row but paints only column 2, the one pixel before its end point.
    const Case cases[] = {
        {"vertical line through everything", [](Painter& p) { p.draw_line({1, kMin}, {1, kMax}); },
         rows({"......", "...#..", "...#..", "...#.."})},
        {"profile segment to a wild row", [](Painter& p) { p.draw_line({1, 1}, {3, kMax}); },
         rows({"......", "......", "...#..", "...#.."})},
        {"segment from a wild row", [](Painter& p) { p.draw_line({0, kMin}, {3, 1}); },
         rows({"......", ".....#", "......", "......"})},
        {"horizontal line to the far right", [](Painter& p) { p.draw_line({kMax, 0}, {kMin, 0}); },
         rows({"......", "..####", "......", "......"})},
        {"fill everything", [](Painter& p) { p.fill_rect({kMin, kMin, kMax, kMax}, kFill); },
         rows({"......", "..oooo", "..oooo", "..oooo"})},
        {"bar reaching far below", [](Painter& p) { p.draw_rect({1, 1, 3, kMax}); },
         rows({"......", "......", "...##.", "...##."})},
        {"huge ellipse", [](Painter& p) {
             p.set_pen(Pen::null());
             p.set_brush(Brush::solid(kFill));
             p.draw_ellipse({kMin / 2, kMin / 2, kMax / 2, kMax / 2});
         },
         rows({"......", "..oooo", "..oooo", "..oooo"})},
        {"pixel", [](Painter& p) { p.set_pixel({kMax, kMax}, kInk); p.set_pixel({kMin, 0}, kInk); },
         rows({"......", "......", "......", "......"})},
        {"bitmap far away", [](Painter& p) { p.draw_bitmap({kMax, kMin}, Bitmap({3, 3}, kInk)); },
         rows({"......", "......", "......", "......"})},
        {"wide pen", [](Painter& p) { p.set_pen(Pen::solid(kInk, kMax)); p.draw_line({0, 1}, {1, 1}); },
         rows({"......", "..#...", "..#...", "..#..."})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap b({6, 4}, kPaper);
        Painter p(b, Rect{2, 1, 6, 4});
        p.set_pen(Pen::solid(kInk));
        p.set_brush(Brush::null());
        c.draw(p);
        // A scroll and a translate by the int limits, then a fill at the shifted origin, must all
        // leave the picture as the case drew it.
        p.scroll({0, 0, 4, 3}, kMax, kMin);
        p.translate(kMax, kMax);
        p.fill_rect({0, 0, 1, 1}, kFill);
        EXPECT_EQ(picture(b), c.expected) << picture(b);
    }
}

TEST(PainterClip, SaveAndRestoreBringBackClipOriginAndPen) {
    Bitmap b({6, 3}, kPaper);
    Painter p(b);
    p.set_pen(Pen::solid(kInk));
    p.save();
    p.translate(2, 0);
    // The clip is given after the translate, so it lands on bitmap columns 2 and 3, the only ones
    // row 0 shows.
    p.add_clip_rect({0, 0, 2, 3});
    p.set_pen(Pen::solid(kFill));
    p.draw_line({-2, 0}, {6, 0});
    p.restore();
    p.draw_line({0, 1}, {6, 1});
    // The second restore has no save to pair with; row 2 must still be drawn with the first pen,
    // origin and clip.
    p.restore();  // unbalanced: no effect
    p.draw_line({0, 2}, {6, 2});
    EXPECT_EQ(picture(b), rows({"..oo..", "######", "######"}));
}

TEST(PainterCopy, ScrollMovesOverlappingAreas) {
    // Each pixel gets its own colour, so a wrong source shows up as a wrong value.
    auto numbered = [] {
        Bitmap b({6, 5});
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x) b.set_pixel(x, y, static_cast<Color>(10 * y + x));
        return b;
    };
    struct Case {
        int dx, dy;
    };
    for (Case c : {Case{-2, 0}, Case{2, 0}, Case{0, 1}, Case{0, -1}, Case{1, 1}, Case{-1, -2}}) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        const Bitmap before = numbered();
        Bitmap after = numbered();
        Painter p(after);
        const Rect area{1, 1, 5, 4};
        p.scroll(area, c.dx, c.dy);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 6; ++x) {
                const Point from{x - c.dx, y - c.dy};
                // A pixel changes only if it lies on the bitmap and its source, offset back by dx
                // and dy, lies in the scrolled area. Every other pixel, including the part of the
                // area the scroll leaves uncovered, keeps its old value.
                const bool moved = Rect{0, 0, 6, 5}.contains({x, y}) && area.contains(from);
                EXPECT_EQ(after.pixel(x, y), moved ? before.pixel(from.x, from.y) : before.pixel(x, y))
                    << x << "," << y;
            }
        }
    }
}

TEST(PainterCopy, ProfileStepMovesTheImageTwoPixelsLeft) {
    // The scroll of a profile: columns 2..X move to 0..X-2, the source is read before it is
    // overwritten.
    Bitmap b({8, 1}, kPaper);
    Painter p(b);
    for (int x = 0; x < 8; ++x) b.set_pixel(x, 0, static_cast<Color>(x));
    // Area columns 2 to 6 move into 0 to 4. Columns 5 and 6 keep their values because their
    // sources, two to the right, lie outside the area, and column 7 is never written.
    p.scroll({2, 0, 7, 1}, -2, 0);
    const std::vector<Color> expected{2, 3, 4, 5, 6, 5, 6, 7};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(b.pixel(x, 0), expected[x]) << x;
}

TEST(PainterCopy, RoundTripThroughABitmapRestoresThePicture) {
    Bitmap screen({6, 4}, kPaper);
    Painter p(screen, Rect{1, 1, 5, 4});
    p.set_pen(Pen::solid(kInk));
    p.set_brush(Brush::solid(kFill));
    p.draw_rect({0, 0, 4, 3});
    // Copy of the screen taken before the round trip, compared whole at the end.
    const Bitmap drawn = screen;

    Bitmap saved({4, 3}, kPaper);
    // copy_to reads in window coordinates, and the window starts at bitmap 1,1.
    p.copy_to(saved, {0, 0, 4, 3}, {0, 0});
    p.fill_rect({0, 0, 4, 3}, kPaper);
    p.draw_bitmap({0, 0}, saved);
    EXPECT_EQ(screen, drawn);

    // Parts outside the window are neither read nor written.
    Bitmap wide({6, 3}, kFill);
    // The source starts one column left of the window, so destination column 0 is not written and
    // keeps its fill, while column 1 receives window column 0, the pen border.
    p.copy_to(wide, {-1, 0, 5, 3}, {0, 0});
    EXPECT_EQ(wide.pixel(0, 0), kFill);
    EXPECT_EQ(wide.pixel(1, 0), kInk);
    // The 8 by 8 paper bitmap at -2,1 covers window rows 1 and 2 across all four columns; only
    // those window pixels are painted, turning the filled rows to paper while row 0's border
    // stays.
    p.draw_bitmap({-2, 1}, Bitmap({8, 8}, kPaper));
    EXPECT_EQ(picture(screen), rows({"......", ".####.", "......", "......"}));
}

TEST(PainterDamage, FramebufferRemembersWhatWasDrawn) {
    Framebuffer fb({10, 10}, kPaper);
    Painter p(fb, Rect{2, 2, 8, 8});
    p.fill_rect({1, 1, 3, 2}, kFill);
    p.set_pen(Pen::solid(kInk));
    p.draw_line({0, 4}, {20, 4});
    // Damage is in framebuffer coordinates and bounds both draws. The fill covers 3,3 to 5,4 once
    // shifted by 2,2, and the line on window row 4 lands on row 6 from x 2 to the window edge at
    // 8. Together they give 2,3 to 8,7, and take_damage then clears it.
    EXPECT_EQ(fb.take_damage(), (Rect{2, 3, 8, 7}));
    EXPECT_TRUE(fb.damage().empty());
    p.fill_rect({10, 10, 20, 20}, kFill);  // fully clipped
    EXPECT_TRUE(fb.damage().empty());
}

}  // namespace
}  // namespace zel::platform

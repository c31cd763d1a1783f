/*
 * Checks where g823_fields puts each sensor's value field and signal field on the status line, and
 * that it lays out nothing for a sensor count outside one to six. Both tests build the same fixed
 * status line and a screen for the chosen orientation. The first test traces row tops and heights
 * case by case. The second test checks the rejected counts.
 */
#include "display/status_line/g823_fields.h"

#include <gtest/gtest.h>

#include <vector>

namespace zel {
namespace {

using platform::Rect;

// A status line with round numbers: rows B to E 15 apart, X1 at 50.
StatusLayout status_line() {
    StatusLayout s;
    s.rows.pitch = 15;
    s.rows.b = 100;
    s.rows.c = 115;
    s.rows.d = 130;
    s.rows.e = 145;
    // Every expected value field starts at 46, four left of X1, and ends at 106, so it is
    // kValueWidth (60) wide.
    s.x1 = 50;
    return s;
}

ScreenMeasurements screen(Orientation orientation) {
    ScreenMeasurements m;
    m.orientation = orientation;
    // The landscape working width of 320 is where every landscape signal field ends.
    m.working = orientation == Orientation::Portrait ? platform::Size{240, 320} : platform::Size{320, 240};
    return m;
}

constexpr int kValueWidth = 60;
constexpr int kSignalWidth = 25;

struct LayoutCase {
    int sensors;
    Orientation orientation;
    std::vector<int> tops;  // of the value and signal fields, one per pair laid out
    int height;
};

TEST(G823Fields, RowsFollowTheSensorCountAndOrientation) {
    constexpr Orientation P = Orientation::Portrait;
    constexpr Orientation L = Orientation::Landscape;
    const std::vector<int> reading_rows{100, 115, 130, 145};
    // Counts of one to four all give four pairs, on rows B to E with the row pitch as height. Five
    // or six pack rows of height 14, and six in portrait step alternately 11 and 12.
    const std::vector<LayoutCase> cases = {
        {1, P, reading_rows, 15},
        {2, L, reading_rows, 15},
        {3, P, reading_rows, 15},
        {4, L, reading_rows, 15},
        {5, L, {100, 113, 126, 139, 152}, 14},
        {5, P, {99, 112, 125, 138, 151}, 14},
        {6, L, {100, 112, 124, 136, 148, 160}, 14},
        {6, P, {98, 109, 121, 132, 144, 155}, 14},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sensors << (c.orientation == P ? " portrait" : " landscape"));
        const G823Fields f = g823_fields(status_line(), screen(c.orientation), c.sensors, kValueWidth, kSignalWidth);
        ASSERT_EQ(f.count, static_cast<int>(c.tops.size()));
        for (std::size_t k = 0; k < c.tops.size(); ++k) {
            EXPECT_EQ(f.value[k], (Rect{46, c.tops[k], 106, c.tops[k] + c.height})) << "value " << k + 1;
            // In portrait a signal field starts four right of its value field. In landscape it
            // ends at the screen's right edge.
            const Rect signal = c.orientation == P ? Rect{110, c.tops[k], 136, c.tops[k] + c.height}
                                                   : Rect{294, c.tops[k], 320, c.tops[k] + c.height};
            EXPECT_EQ(f.signal[k], signal) << "signal " << k + 1;
        }
    }
}

TEST(G823Fields, ASensorCountOutsideOneToSixLaysOutNothing) {
    // Zero, one past six and a negative count all give a count of 0.
    for (int sensors : {0, 7, -1}) {
        EXPECT_EQ(g823_fields(status_line(), screen(Orientation::Portrait), sensors, kValueWidth, kSignalWidth).count,
                  0);
    }
}

}  // namespace
}  // namespace zel

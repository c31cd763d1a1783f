/*
 * Tests the rules the entry dialogs apply to typed values. typed_number and its float and int
 * forms read a leading number and fall back to zero. correct_map_scale_edit, checked_group_limits,
 * speed_bar_factor and propose_line turn entered values into corrected ones. Each case states its
 * input and the expected output directly.
 */
#include "display/entry_dialogs/entry_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "display/entry_dialogs/typed_number.h"

namespace zel {
namespace {

TEST(TypedNumber, ReadsTheLeadingNumberAndEverythingElseAsZero) {
    struct Case {
        const char* text;
        double value;
    };
    // Leading spaces and one sign are accepted, and reading stops at the first character that
    // cannot continue the number, so "1,5" gives 1. Text with no number, values outside the double
    // range, and inf or nan all give 0.
    const Case cases[] = {
        {"12.5", 12.5},    {"  -3", -3.0},    {"+7", 7.0},      {"2.5e2", 250.0}, {"12abc", 12.0},
        {"abc", 0.0},      {"", 0.0},         {"-", 0.0},       {"+-5", 0.0},     {".5", 0.5},
        {"1e400", 0.0},    {"-1e400", 0.0},   {"inf", 0.0},     {"nan", 0.0},     {"1,5", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(typed_number(c.text), c.value);
    }
    // typed_float gives 0 for values that fit a double but not a float. typed_int truncates toward
    // zero and saturates, so 1e12 becomes the int maximum.
    EXPECT_EQ(typed_float("1e39"), 0.0f);  // a double, but beyond the float range
    EXPECT_EQ(typed_float("-2.5"), -2.5f);
    EXPECT_EQ(typed_int("9.99"), 9);
    EXPECT_EQ(typed_int("-9.99"), -9);
    EXPECT_EQ(typed_int("1e12"), 2147483647);
}

TEST(MapScaleEdit, CorrectsScaleIntervalAndTheNumberOfGridLines) {
    struct Case {
        double scale, interval;
        double scale_out, interval_out;
        bool scale_fixed, interval_fixed;
    };
    // scale / interval is the number of grid lines. With a scale of 10, an interval of 0.1 would
    // give 100 lines, so it is raised to 0.5, which gives exactly 20. A scale at or below zero
    // becomes 1, and a negative interval becomes 0.
    const Case cases[] = {
        {10, 1.5, 10, 1.5, false, false},
        {10, 0.1, 10, 0.5, false, true},   // 100 lines would be drawn: 20 at most
        {10, 0.5, 10, 0.5, false, false},  // exactly 20 stays
        {0, 1.5, 1, 1.5, true, false},
        {-4, -1, 1, 0, true, true},
        {10, 0, 10, 0, false, false},      // 0: no grid, nothing to limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scale) + " / " + std::to_string(c.interval));
        MapScaleEdit e = correct_map_scale_edit(c.scale, c.interval);
        EXPECT_EQ(e.scale, c.scale_out);
        EXPECT_EQ(e.interval, c.interval_out);
        EXPECT_EQ(e.scale_corrected, c.scale_fixed);
        EXPECT_EQ(e.interval_corrected, c.interval_fixed);
    }
}

TEST(GroupLimits, MaximumNotAboveMinimumGetsTheStepAndClampsApplyToTheSecondGroup) {
    struct Case {
        float min, max;
        LimitRange range;
        float min_out, max_out;
    };
    // A maximum not above the minimum becomes minimum + 100. Clamped first limits both values to
    // ±9000, so 9500 and 9600 both become 9000 and the maximum then becomes 9100.
    const Case cases[] = {
        {50, 20, LimitRange::Open, 50, 150},
        {50, 50, LimitRange::Open, 50, 150},
        {-20000, 20000, LimitRange::Open, -20000, 20000},
        {-20000, 20000, LimitRange::Clamped, -9000, 9000},
        {9500, 9600, LimitRange::Clamped, 9000, 9100},  // both clamp to 9000: then the step
        {0, 0, LimitRange::Clamped, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " .. " + std::to_string(c.max));
        std::optional<GroupLimits> limits = checked_group_limits(c.min, c.max, c.range);
        ASSERT_TRUE(limits);
        EXPECT_EQ(limits->minimum, c.min_out);
        EXPECT_EQ(limits->maximum, c.max_out);
    }
    // A minimum so large that the step disappears in single precision has no valid range.
    EXPECT_FALSE(checked_group_limits(1e20f, 0.0f, LimitRange::Open));
}

TEST(SpeedBarFactor, StaysFiniteByRefusingAMaximumNotAboveTheMinimum) {
    // 231 over a span of 10 gives 23.1. A span of zero or below gives no value. 231 / 1e-30 is
    // about 2.3e32, which is still inside the float range.
    EXPECT_EQ(speed_bar_factor(231, 0.0f, 10.0f), 23.1f);
    EXPECT_FALSE(speed_bar_factor(231, 0.0f, 0.0f));
    EXPECT_FALSE(speed_bar_factor(231, 0.0f, -5.0f));
    std::optional<float> tiny = speed_bar_factor(231, 0.0f, 1e-30f);
    ASSERT_TRUE(tiny);
    EXPECT_TRUE(std::isfinite(*tiny));
}

TEST(LineProposal, OneWayRepeatsTheLineAndAlternateWalksBack) {
    // Alternate starts the next line at the end station 120 with the increment negated. OneWay
    // repeats the start of 10, the increment of 1 and direction 2.
    const WalkedLine north{10.0, 120.0, 1.0, 2};
    LineProposal alternate = propose_line(Sequence::Alternate, north);
    EXPECT_EQ(alternate.start_station, 120.0);
    EXPECT_EQ(alternate.station_increment, -1.0);
    EXPECT_EQ(alternate.direction, 1);  // South
    LineProposal one_way = propose_line(Sequence::OneWay, north);
    EXPECT_EQ(one_way.start_station, 10.0);
    EXPECT_EQ(one_way.station_increment, 1.0);
    EXPECT_EQ(one_way.direction, 2);
    EXPECT_EQ(propose_line(Sequence::Alternate, {0, 0, 1, 0}).direction, 3);  // West -> East
}

}  // namespace
}  // namespace zel

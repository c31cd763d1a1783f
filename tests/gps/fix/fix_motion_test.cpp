/*
 * Tests the time and speed taken from fix sentences. time_of_day reads an hhmmss.ss text as
 * seconds since midnight. fix_time finds that text in the field where each sentence type keeps it.
 * walking_speed divides a distance by the time between two fixes. speed_in_unit, speed_field_text
 * and speed_text format the speed for the status line.
 */
#include "gps/fix/fix_motion.h"

#include <gtest/gtest.h>

#include "display/status_line/speed_units.h"

namespace zel {
namespace {

TEST(FixMotionTest, TimeOfDayAndItsField) {
    // 12*3600 + 35*60 + 19 = 45319, and texts that lack minutes and seconds count those parts as
    // zero.
    EXPECT_DOUBLE_EQ(time_of_day("123519.00"), 12 * 3600 + 35 * 60 + 19);
    EXPECT_DOUBLE_EQ(time_of_day("000001.50"), 1.5);
    EXPECT_DOUBLE_EQ(time_of_day(""), 0.0);
    EXPECT_DOUBLE_EQ(time_of_day("12"), 12 * 3600);
    // The time sits in field 1 for GGA, field 4 for POS, field 5 for GLL and field 2 for GGK. For
    // example, 225444 gives 22*3600 + 54*60 + 44 = 82484.
    EXPECT_DOUBLE_EQ(fix_time("$GPGGA,123519,4807.038,N", GpsSentenceType::Gga), 45319.0);
    EXPECT_DOUBLE_EQ(fix_time("$PASHR,POS,0,08,123519.00,4807.038,N", GpsSentenceType::Pos), 45319.0);
    EXPECT_DOUBLE_EQ(fix_time("$GPGLL,4916.45,N,12311.12,W,225444,A*1D", GpsSentenceType::Gll), 82484.0);
    EXPECT_DOUBLE_EQ(fix_time("$PTNL,GGK,102939.00,051910,5000.97,N", GpsSentenceType::Ggk), 37779.0);
}

TEST(FixMotionTest, WalkingSpeed) {
    struct Case {
        const char* name;
        double distance;
        double time;
        double previous;
        float speed;
    };
    // Equal times give 0 instead of dividing by zero. From 23:59:59 to 00:00:01 counts as 2 s
    // across midnight, so 4 m gives 2 m/s.
    const Case cases[] = {
        {"3 m in a second", 3.0, time_of_day("123520.00"), time_of_day("123519.00"), 3.0f},
        {"the same time", 3.0, 45319.0, 45319.0, 0.0f},
        {"across midnight", 4.0, time_of_day("000001.00"), time_of_day("235959.00"), 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(walking_speed(c.distance, c.time, c.previous), c.speed);
    }
}

TEST(FixMotionTest, SpeedUnits) {
    struct Case {
        UnitSystem units;
        int speed_unit;
        float speed;
        const char* text;
    };
    // Speed units 0 to 3 are m/s, ft/s, km/h and mph. With Feet the input is in ft/s, so 10 ft/s
    // shows as 3.05 m/s. A five-character number such as 10.80 leaves no blank after the colon.
    const Case cases[] = {
        {UnitSystem::Metric, 0, 3.0f, "Speed: 3.00 m/s"},  {UnitSystem::Metric, 1, 3.0f, "Speed: 9.84 ft/s"},
        {UnitSystem::Metric, 2, 3.0f, "Speed:10.80 km/h"}, {UnitSystem::Metric, 3, 3.0f, "Speed: 6.71 mph"},
        {UnitSystem::Feet, 0, 10.0f, "Speed: 3.05 m/s"},   {UnitSystem::Feet, 1, 10.0f, "Speed:10.00 ft/s"},
        {UnitSystem::Feet, 2, 10.0f, "Speed:10.97 km/h"},  {UnitSystem::Feet, 3, 10.0f, "Speed: 6.82 mph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(speed_field_text(speed_in_unit(c.speed, c.units, c.speed_unit), c.speed_unit), c.text);
        // The direct conversion path and the repaint text must give the same string.
        EXPECT_EQ(speed_text(c.speed, c.units, c.speed_unit), c.text) << "the repaint shows the same";
    }
}

}  // namespace
}  // namespace zel

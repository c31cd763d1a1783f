/*
 * Checks the quick-line command. proposed_line turns the current line name and increment into the
 * next line number, which quick_line_question shows with two decimals. start_quick_line then names
 * the new line and resets the station, increment and direction according to the sequence setting.
 */
#include "app/commands/quick_line.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// These are the direction values the tests set and read back. In an alternate sequence West and
// East swap, and so do North and South.
constexpr int kWest = 0;
constexpr int kSouth = 1;
constexpr int kNorth = 2;
constexpr int kEast = 3;

TEST(QuickLine, ProposesTheNextLineNumber) {
    struct Case {
        const char* line_name;
        double increment;
        const char* question;
    };
    const Case cases[] = {
        {"12", 1.0, "Proposed Line: 13.00"},
        {"12.5", 0.25, "Proposed Line: 12.75"},
        {"-1", 1.0, "Proposed Line: 0.00"},
        {"north", 2.0, "Proposed Line: 2.00"},  // a name that is no number counts from 0
    };
    for (const Case& c : cases) {
        Settings s;
        s.line_name = c.line_name;
        s.line_increment = c.increment;
        // Streaming the line name into the failure message shows which row failed.
        EXPECT_EQ(quick_line_question(proposed_line(s)), c.question) << c.line_name;
    }
}

TEST(QuickLine, OneWayRestartsAtTheStartStation) {
    Settings s;
    s.sequence = kSequenceOneWay;
    s.start_station = 5.0;
    s.direction = kSouth;
    DerivedSettings d;
    d.current_station = 42.0;
    d.station_increment = 2.0;
    // In a one-way sequence the station returns to start_station, so 42 becomes 5. Increment,
    // direction and start_station are left unchanged.
    start_quick_line(s, d, 13.0);
    EXPECT_EQ(s.line_name, "13.00");
    EXPECT_EQ(d.current_station, 5.0);
    EXPECT_EQ(s.start_station, 5.0);
    EXPECT_EQ(d.station_increment, 2.0);
    EXPECT_EQ(s.direction, kSouth);
}

TEST(QuickLine, AlternateWalksBackFromWhereTheLineEnded) {
    Settings s;
    s.sequence = kSequenceAlternate;
    s.direction = kWest;
    DerivedSettings d;
    d.current_station = 30.0;
    d.station_increment = 2.0;

    // In an alternate sequence each start reverses the direction and negates the increment. The
    // new line begins where the last one ended, so start_station takes the current station, 30.
    start_quick_line(s, d, 1.0);
    EXPECT_EQ(s.direction, kEast);
    EXPECT_EQ(d.station_increment, -2.0);
    EXPECT_EQ(s.start_station, 30.0);
    EXPECT_EQ(d.current_station, 30.0);

    start_quick_line(s, d, 2.0);
    EXPECT_EQ(s.direction, kWest);
    EXPECT_EQ(d.station_increment, 2.0);
    EXPECT_EQ(s.line_name, "2.00");

    s.direction = kNorth;
    start_quick_line(s, d, 3.0);
    EXPECT_EQ(s.direction, kSouth);
}

TEST(QuickLine, AHugeLineNumberStillFitsTheSettingsFile) {
    Settings s;
    DerivedSettings d;
    // Printed with two decimals, 1e300 runs far past the limit, and the stored name ends up
    // exactly kLineNameMaxLength long.
    start_quick_line(s, d, 1e300);
    EXPECT_EQ(s.line_name.size(), kLineNameMaxLength);
}

}  // namespace
}  // namespace zel

/*
 * Tests WalkSimulation, which steps a simulated offset back and forth along a 20 m line at a 10°
 * bearing and shifts 1 m east at each turn. It also tests sentence_at, which rewrites a received
 * GGA's latitude and longitude fields for a given position and gives the sentence a checksum that
 * passes. Offsets come out in degrees, and the helpers turn them back into metres.
 */
#include "gps/fix/walk_simulation.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/fields/sentence_field.h"
#include "gps/nmea/nmea_checksum.h"

namespace zel {
namespace {

// The sine and cosine of 10° split each 0.75 m step into its east and north parts.
const double kPi = std::acos(-1.0);
const double kSin = std::sin(10.0 * kPi / 180.0);
const double kCos = std::cos(10.0 * kPi / 180.0);

// Metres of the walk's offset, back from degrees.
double north_metres(const WalkSimulation& w) { return w.offset().north / 9.009e-06; }
double east_metres(const WalkSimulation& w) { return w.offset().east / 9.009e-06; }

TEST(WalkSimulation, StepsAlongTheLineTurnAtBothEndsAndShiftEast) {
    WalkSimulation walk;
    EXPECT_EQ(north_metres(walk), 0.0);
    EXPECT_EQ(east_metres(walk), 0.0);
    // 26 steps of 0.75 m reach 19.5 m; a 27th would leave the 20 m line.
    for (int step = 1; step <= 26; ++step) {
        ASSERT_EQ(walk.advance(), WalkSimulation::Step::Along) << step;
        EXPECT_NEAR(north_metres(walk), step * 0.75 * kCos, 1e-9);
        EXPECT_NEAR(east_metres(walk), step * 0.75 * kSin, 1e-9);
    }
    // The 27th advance turns instead of moving along, so along stays at 19.5 while east gains the
    // 1.0 m shift.
    EXPECT_EQ(walk.advance(), WalkSimulation::Step::Turn);
    EXPECT_DOUBLE_EQ(walk.along(), 19.5);
    EXPECT_NEAR(east_metres(walk), 1.0 + 19.5 * kSin, 1e-9);
    EXPECT_NEAR(north_metres(walk), 19.5 * kCos, 1e-9);

    // Back along the shifted line to its start, and the next turn shifts again.
    for (int step = 1; step <= 26; ++step) ASSERT_EQ(walk.advance(), WalkSimulation::Step::Along) << step;
    // After 26 steps back, the walk is at the start of the line shifted 1 m east, and the next
    // turn raises the shift to 2.0.
    EXPECT_NEAR(walk.along(), 0.0, 1e-9);
    EXPECT_NEAR(east_metres(walk), 1.0, 1e-9);
    EXPECT_EQ(walk.advance(), WalkSimulation::Step::Turn);
    EXPECT_DOUBLE_EQ(walk.shift(), 2.0);
    // After the second turn the walk heads up the line again, so the first step adds 0.75 m along
    // the 10° bearing on top of the 2 m shift.
    EXPECT_EQ(walk.advance(), WalkSimulation::Step::Along);
    EXPECT_NEAR(north_metres(walk), 0.75 * kCos, 1e-9);
    EXPECT_NEAR(east_metres(walk), 2.0 + 0.75 * kSin, 1e-9);
}

TEST(WalkSimulation, TheMovedSentenceCarriesThePositionInItsFieldsAndAValidChecksum) {
    const std::string received = "$GPGGA,123519.00,4807.03800,N,01131.00000,E,1,08,0.9,545.4,M,46.9,M,,*5C";
    struct Case {
        double latitude, longitude;
        const char* lat_text;
        const char* lon_text;
    };
    // 48.1173° is 48° 7.038', written with a blank before the single-digit minutes. 11.5167° is
    // 11° 31.002'. For -5.5 and -123.25, the test still expects N and E, as copied from the
    // received sentence.
    const Case cases[] = {
        {48.1173, 11.5167, "48 7.03800", "01131.00200"},  // minutes below 10 keep their blank
        {-5.5, -123.25, " 530.00000", "12315.00000"},  // hemispheres stay in their own fields
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat_text);
        const auto moved = sentence_at(received, default_field_layout(), c.latitude, c.longitude);
        ASSERT_TRUE(moved.has_value());
        EXPECT_EQ(sentence_field(*moved, 3), c.lat_text);
        EXPECT_EQ(sentence_field(*moved, 4), "N");
        EXPECT_EQ(sentence_field(*moved, 5), c.lon_text);
        EXPECT_EQ(sentence_field(*moved, 6), "E");
        EXPECT_EQ(sentence_field(*moved, 7), "1");
        EXPECT_EQ(check_nmea_sentence(*moved, ChecksumTest::Tested), SentenceCheck::Ok);
    }
    // A sentence with too few fields for a position gives no moved sentence.
    EXPECT_FALSE(sentence_at("$GPGGA,123519.00,4807.03800,N*00", default_field_layout(), 48.0, 11.0).has_value());
}

}  // namespace
}  // namespace zel

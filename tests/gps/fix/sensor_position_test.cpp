#include "gps/fix/sensor_position.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

void expect_near(MapPosition actual, MapPosition expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(SensorPositionTest, OffsetsAheadAndToTheLeft) {
    const MapPosition antenna{100.0, 200.0};
    const auto north = heading_between({100.0, 199.0}, antenna);
    const auto east = heading_between({99.0, 200.0}, antenna);
    // Y = -1 walking north: the sensor is 1.0 north of the antenna.
    expect_near(ahead_of(antenna, north, -1.0), {100.0, 201.0});
    // X = 0.5 walking east: 0.5 north, on the left of the way walked.
    expect_near(cross_offset(antenna, east, 0.5), {100.0, 200.5});
    // Without a heading nothing can be placed off the antenna.
    expect_near(cross_offset(antenna, std::nullopt, 0.5), antenna);
    EXPECT_FALSE(heading_between(antenna, antenna).has_value());
}

TEST(SensorPositionTest, BehindFollowsTheWalkedTrack) {
    TrackHistory history;
    const MapPosition start{0.0, 0.0};
    TrackHistory::Placement placed{};
    for (int i = 1; i <= 5; ++i) placed = history.place(start, {0.0, double(i)}, 2.0);
    // Points 1.0 apart on a straight line: the history point 2.0 behind the antenna.
    expect_near(placed.centre, {0.0, 3.0});
    ASSERT_TRUE(placed.heading);
    EXPECT_NEAR(placed.heading->uy, 1.0, 1e-12);

    // Round a corner: 0.5 east of it, a sensor 2.0 behind lies 1.5 back on the northward leg.
    placed = history.place(start, {0.5, 5.0}, 2.0);
    expect_near(placed.centre, {0.0, 3.5});
}

TEST(SensorPositionTest, AShortTrackIsExtendedBackwards) {
    TrackHistory history;
    const TrackHistory::Placement placed = history.place({0.0, 0.0}, {1.0, 0.0}, 3.0);
    // One metre walked east, the sensor 3.0 behind: 2.0 west of where the walk began.
    expect_near(placed.centre, {-2.0, 0.0});
}

TEST(SensorPositionTest, ALongWalkKeepsTheHistoryShortAndThePlacementRight) {
    TrackHistory history;
    TrackHistory::Placement placed{};
    for (int i = 1; i <= 200; ++i) {
        placed = history.place({0.0, 0.0}, {double(i), 0.0}, 2.5);
        ASSERT_LE(history.size(), TrackHistory::kMaxEntries);
    }
    expect_near(placed.centre, {197.5, 0.0});
    EXPECT_LT(history.total(), 41.0) << "distances count from the oldest entry kept";
}

TEST(SensorPositionTest, AStandingAntennaAddsNoSegment) {
    TrackHistory history;
    history.place({0.0, 0.0}, {0.0, 1.0}, 0.5);
    const std::size_t entries = history.size();
    const TrackHistory::Placement placed = history.place({0.0, 0.0}, {0.0, 1.0}, 0.5);
    EXPECT_EQ(history.size(), entries);
    expect_near(placed.centre, {0.0, 0.5});
}

}  // namespace
}  // namespace zel

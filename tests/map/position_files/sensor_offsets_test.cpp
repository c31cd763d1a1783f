#include "map/position_files/sensor_offsets.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace zel {
namespace {

std::vector<std::optional<MapPoint>> sensors(GpsOffsets offsets, const std::vector<MapPoint>& antenna) {
    SensorOffsets o(offsets);
    std::vector<std::optional<MapPoint>> out;
    for (const MapPoint& p : antenna) out.push_back(o.next(p));
    return out;
}

void expect_points(const std::vector<std::optional<MapPoint>>& actual, const std::vector<std::optional<MapPoint>>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(actual[i].has_value(), expected[i].has_value());
        if (!actual[i]) continue;
        EXPECT_NEAR(actual[i]->x, expected[i]->x, 1e-9);
        EXPECT_NEAR(actual[i]->y, expected[i]->y, 1e-9);
    }
}

TEST(SensorOffsets, AlongTheHeadingWithoutAPositiveY) {
    const std::nullopt_t none = std::nullopt;
    struct Case {
        const char* name;
        GpsOffsets offsets;
        std::vector<MapPoint> antenna;
        std::vector<std::optional<MapPoint>> sensor;
    };
    const Case cases[] = {
        {"no offsets: the first position only starts the sequence", {0, 0}, {{5, 5}, {6, 5}}, {none, MapPoint{6, 5}}},
        {"Y ahead, walking north", {0, -1}, {{0, 0}, {0, 1}, {0, 2}}, {none, MapPoint{0, 2}, MapPoint{0, 3}}},
        {"X left, walking east", {0.5f, 0}, {{0, 0}, {1, 0}}, {none, MapPoint{1, 0.5}}},
        {"X left, walking west", {0.5f, 0}, {{0, 0}, {-1, 0}}, {none, MapPoint{-1, -0.5}}},
        {"standing still keeps the last heading", {1, 0}, {{0, 0}, {1, 0}, {1, 0}}, {none, MapPoint{1, 1}, MapPoint{1, 1}}},
        {"no heading yet", {1, -1}, {{2, 2}, {2, 2}}, {none, MapPoint{2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_points(sensors(c.offsets, c.antenna), c.sensor);
    }
}

TEST(SensorOffsets, BehindTheAntennaOnTheWalkedTrack) {
    const std::nullopt_t none = std::nullopt;
    // Points 1.0 apart on a straight line: the sensor is the point 2.0 behind, and before the
    // track is that long the first segment is extended backwards.
    expect_points(sensors({0, 2}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}),
                  {none, MapPoint{0, -1}, MapPoint{0, 0}, MapPoint{0, 1}});
    // Round a corner the sensor stays on the track, and X is taken across the segment it is on.
    expect_points(sensors({1, 1.5f}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}),
                  {none, MapPoint{-0.5, 1}, MapPoint{0.5, 1}, MapPoint{1.5, 1}, MapPoint{1, 0.5}});
}

TEST(SensorOffsets, LongTracksKeepTheirShapeWhenTheHistoryIsTrimmed) {
    SensorOffsets o({0, 2.5f});
    ASSERT_FALSE(o.next({0, 0}));
    for (int i = 1; i < 200; ++i) {
        SCOPED_TRACE(i);
        // Unit steps north, far past the 40 entries the history holds.
        const std::optional<MapPoint> s = o.next({0.0, static_cast<double>(i)});
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->x, 0.0, 1e-9);
        EXPECT_NEAR(s->y, i - 2.5, 1e-9);
    }
}

}  // namespace
}  // namespace zel

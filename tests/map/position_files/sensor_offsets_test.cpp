#include "map/position_files/sensor_offsets.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "gps/fix/fix_handling.h"
#include "gps/fix/gps_fix.h"

namespace zel {
namespace {

std::vector<std::optional<MapPosition>> sensors(GpsOffsets offsets, const std::vector<MapPosition>& antenna) {
    SensorOffsets o(offsets);
    std::vector<std::optional<MapPosition>> out;
    for (const MapPosition& p : antenna) out.push_back(o.next(p));
    return out;
}

void expect_points(const std::vector<std::optional<MapPosition>>& actual, const std::vector<std::optional<MapPosition>>& expected) {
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
        std::vector<MapPosition> antenna;
        std::vector<std::optional<MapPosition>> sensor;
    };
    const Case cases[] = {
        {"no offsets: the first position only starts the sequence", {0, 0}, {{5, 5}, {6, 5}}, {none, MapPosition{6, 5}}},
        {"Y ahead, walking north", {0, -1}, {{0, 0}, {0, 1}, {0, 2}}, {none, MapPosition{0, 2}, MapPosition{0, 3}}},
        {"X left, walking east", {0.5f, 0}, {{0, 0}, {1, 0}}, {none, MapPosition{1, 0.5}}},
        {"X left, walking west", {0.5f, 0}, {{0, 0}, {-1, 0}}, {none, MapPosition{-1, -0.5}}},
        {"standing still keeps the last heading", {1, 0}, {{0, 0}, {1, 0}, {1, 0}}, {none, MapPosition{1, 1}, MapPosition{1, 1}}},
        {"no heading yet", {1, -1}, {{2, 2}, {2, 2}}, {none, MapPosition{2, 2}}},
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
                  {none, MapPosition{0, -1}, MapPosition{0, 0}, MapPosition{0, 1}});
    // Round a corner the sensor stays on the track, and X is taken across the segment it is on.
    expect_points(sensors({1, 1.5f}, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}}),
                  {none, MapPosition{-0.5, 1}, MapPosition{0.5, 1}, MapPosition{1.5, 1}, MapPosition{1, 0.5}});
}

TEST(SensorOffsets, LongTracksKeepTheirShapeWhenTheHistoryIsTrimmed) {
    SensorOffsets o({0, 2.5f});
    ASSERT_FALSE(o.next({0, 0}));
    for (int i = 1; i < 200; ++i) {
        SCOPED_TRACE(i);
        // Unit steps north, far past the 40 entries the history holds.
        const std::optional<MapPosition> s = o.next({0.0, static_cast<double>(i)});
        ASSERT_TRUE(s);
        EXPECT_NEAR(s->x, 0.0, 1e-9);
        EXPECT_NEAR(s->y, i - 2.5, 1e-9);
    }
}

// The sensor positions the live fix handler saves for a run whose first fix comes before Logging
// begins and whose others are logged: grid fixes in metres, straight to the map.
std::vector<MapPosition> live_sensors(GpsOffsets offsets, const std::vector<MapPosition>& antenna) {
    GpsFixState state;
    FixContext c;
    c.sentence.type = GpsSentenceType::Llk;
    apply_sentence_type_setting(3, c.sentence.layout);
    c.warning.enabled = false;
    c.x_offset = offsets.x;
    c.y_offset = offsets.y;
    c.run_state = RunState::StandBy;
    start_fix_run(state, offsets.y);
    for (std::size_t i = 0; i < antenna.size(); ++i) {
        if (i == 1) {
            begin_fix_logging(state);
            c.run_state = RunState::Logging;
        }
        char llk[120];
        std::snprintf(llk, sizeof llk, "$GPLLK,123519.00,060199,%.3f,M,%.3f,M,3,08,1.5,M*00", antenna[i].x,
                      antenna[i].y);
        const FixOutcome o = handle_fix(state, llk, c);
        EXPECT_FALSE(o.discarded);
    }
    const auto saved = state.saved.positions();
    return {saved.begin(), saved.end()};
}

// A replayed data file places its sensors as the live run did: its first position plays the fix
// before Logging began. A long stand (more than the history holds) and turns are where the two
// could part.
TEST(SensorOffsets, ReplayPlacesTheSensorsTheLiveRunSaved) {
    std::vector<MapPosition> antenna(3, MapPosition{1000, 2000});  // standing before any heading
    for (int i = 1; i <= 15; ++i) antenna.push_back({1000, 2000.0 + i});
    antenna.insert(antenna.end(), 45, antenna.back());
    for (int i = 1; i <= 6; ++i) antenna.push_back({1000.0 + i, 2015});
    antenna.insert(antenna.end(), 3, antenna.back());
    for (int i = 1; i <= 4; ++i) antenna.push_back({1006.0 - i, 2015.0 - i});  // back south-west

    const GpsOffsets cases[] = {{0.5f, 2.5f}, {-0.5f, -1.5f}, {0.75f, 0.0f}};
    for (const GpsOffsets& offsets : cases) {
        SCOPED_TRACE(testing::Message() << "X " << offsets.x << " Y " << offsets.y);
        const std::vector<MapPosition> live = live_sensors(offsets, antenna);
        SensorOffsets replay(offsets);
        ASSERT_FALSE(replay.next(antenna[0])) << "the first position only starts the sequence";
        ASSERT_EQ(live.size(), antenna.size() - 1);
        for (std::size_t i = 1; i < antenna.size(); ++i) {
            SCOPED_TRACE(i);
            const std::optional<MapPosition> s = replay.next(antenna[i]);
            ASSERT_TRUE(s);
            EXPECT_DOUBLE_EQ(s->x, live[i - 1].x);
            EXPECT_DOUBLE_EQ(s->y, live[i - 1].y);
        }
    }
}

}  // namespace
}  // namespace zel

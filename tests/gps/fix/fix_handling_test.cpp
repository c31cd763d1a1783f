/*
 * Tests the GPS fix handlers (handle_fix, handle_dop and handle_total_station) on one GpsFixState
 * and FixContext held by the fixture. fix() feeds sentences to handle_fix, so successive fixes in
 * a test build on each other; cases in a loop reset the state first. Most tests use LLK grid
 * sentences from llk(), which makes every distance plain metres. Geographic GGA fixes check the
 * UTM conversion instead. start_logging must run before the fixes that are meant to be saved.
 */
#include "gps/fix/fix_handling.h"

#include <cmath>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "core/fields/sentence_field.h"

namespace zel {
namespace {

// Quality 1, 8 satellites, at 48°07.038'N 11°31.000'E; the geographic tests expect this fix to
// fall in UTM zone 32.
constexpr std::string_view kGga = "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47";

// A grid fix: easting and northing in metres, so distances are plain to see.
std::string llk(double easting, double northing, const char* time = "123519.00", int satellites = 8) {
    // Fields in order: time, date, easting, northing, quality 3, satellites, then DOP 1.5. Tests
    // that pass 2 satellites expect the fix to be treated as invalid.
    char text[120];
    std::snprintf(text, sizeof text, "$GPLLK,%s,060199,%.3f,M,%.3f,M,3,%02d,1.5,M*00", time, easting, northing,
                  satellites);
    return text;
}

// The LLK type with the layout of sentence-type setting 3. The speed bar factor of 21.5 is the one
// the speed-bar expectations are computed with.
FixContext grid_context() {
    FixContext c;
    c.sentence.type = GpsSentenceType::Llk;
    apply_sentence_type_setting(3, c.sentence.layout);
    c.warning.enabled = false;
    c.speed_bar_factor = 21.5f;
    return c;
}

// Returns "(none)" when the outcome never wrote to the field; tests compare against that text to
// show that nothing was written.
std::string written(const FixOutcome& o, StatusField field) {
    std::string shown = "(none)";  // the last write is what the field shows
    for (const FieldWrite& w : o.writes)
        if (w.field == field) shown = w.text;
    return shown;
}

void expect_near(MapPosition actual, MapPosition expected, double tolerance = 1e-9) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class FixHandlingTest : public ::testing::Test {
protected:
    FixOutcome fix(const std::string& sentence) { return handle_fix(state, sentence, context); }
    // Puts the offsets into the context, starts the run with the Y offset, begins logging and only
    // then switches the run state to Logging.
    void start_logging(float x_offset, float y_offset) {
        context.x_offset = x_offset;
        context.y_offset = y_offset;
        start_fix_run(state, y_offset);
        begin_fix_logging(state);
        context.run_state = RunState::Logging;
    }

    GpsFixState state;
    FixContext context = grid_context();
};

TEST_F(FixHandlingTest, TheFirstFixStartsTheTrackAndTheSecondGivesTheSpeed) {
    struct Case {
        int speed_unit;
        const char* text;
        // Worked: 3 m/s is 3.00 m/s, so (10 - 3) x 21.5 = 150.5 gives 150. In km/h it is 10.80, so
        // -0.8 x 21.5 = -17.2 gives -17, truncated toward zero. In mph it is 6.71, so 3.29 x 21.5
        // = 70.7 gives 70.
        int speed_bar;  // trunc((10 - shown speed) x 21.5)
    };
    const Case cases[] = {
        {0, "Speed: 3.00 m/s", 150},
        {2, "Speed:10.80 km/h", -17},
        {3, "Speed: 6.71 mph", 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        state = {};
        context.speed_unit = c.speed_unit;
        const FixOutcome first = fix(llk(1000.0, 2000.0, "123519.00"));
        EXPECT_TRUE(state.current.first_fix_received);
        expect_near(state.current.origin, {1000.0, 2000.0});
        EXPECT_FALSE(first.speed_bar.has_value()) << "no speed from a single fix";

        // 3 m north one second later gives 3 m/s. The origin stays at the first fix while previous
        // moves to this one.
        const FixOutcome second = fix(llk(1000.0, 2003.0, "123520.00"));
        EXPECT_FLOAT_EQ(state.current.speed, 3.0f);
        EXPECT_EQ(written(second, StatusField::Speed), c.text);
        EXPECT_EQ(second.speed_bar, c.speed_bar);
        expect_near(state.current.origin, {1000.0, 2000.0});
        expect_near(state.current.previous, {1000.0, 2003.0});
    }
}

// With no time between the two fixes the speed is shown as 0 instead of being divided by zero
// time.
TEST_F(FixHandlingTest, TheSameTimeGivesNoSpeed) {
    fix(llk(1000.0, 2000.0, "123519.00"));
    const FixOutcome o = fix(llk(1000.0, 2003.0, "123519.00"));
    EXPECT_FLOAT_EQ(state.current.speed, 0.0f);
    EXPECT_EQ(written(o, StatusField::Speed), "Speed: 0.00 m/s");
}

TEST_F(FixHandlingTest, AJumpIsIgnoredAndTheNextFixMeasuredFromTheOldOne) {
    start_logging(0.0f, 0.0f);
    fix(llk(1000.0, 2000.0, "123519.00"));
    // A 1500 m jump in one second is discarded, so no speed is written and no position saved.
    const FixOutcome jump = fix(llk(1000.0, 3500.0, "123520.00"));
    EXPECT_TRUE(jump.discarded);
    EXPECT_EQ(written(jump, StatusField::Speed), "(none)");
    EXPECT_EQ(state.saved.count(), 1) << "no position saved for a jump";
    expect_near(state.current.previous, {1000.0, 2000.0});

    // Measured from the last accepted fix at 2000: 2 m over 123519 to 123521 gives 1 m/s.
    const FixOutcome back = fix(llk(1000.0, 2002.0, "123521.00"));
    EXPECT_FALSE(back.discarded);
    EXPECT_FLOAT_EQ(state.current.speed, 1.0f) << "2 m since the last accepted fix, 2 s ago";
    EXPECT_EQ(state.saved.count(), 2);
}

TEST_F(FixHandlingTest, OffsetsPlaceTheSensor) {
    struct Case {
        const char* name;
        float x_offset;
        float y_offset;
        MapPosition step;      // walked per fix
        MapPosition expected;  // the sensor at the fourth fix
    };
    // Antenna at the fourth fix is 2003 north or 1003 east. Y -1 puts the sensor 1 m ahead (2004)
    // and Y 2 puts it 2 m back along the track (2001). X 0.5 walking east puts it 0.5 m to the
    // north, left of the direction of travel.
    const Case cases[] = {
        {"Y -1 walking north: 1.0 north of the antenna", 0.0f, -1.0f, {0.0, 1.0}, {1000.0, 2004.0}},
        {"Y 2 with the history: the point 2.0 behind", 0.0f, 2.0f, {0.0, 1.0}, {1000.0, 2001.0}},
        {"X 0.5 walking east: 0.5 north", 0.5f, 0.0f, {1.0, 0.0}, {1003.0, 2000.5}},
        {"X 0.5 and Y 2 walking east", 0.5f, 2.0f, {1.0, 0.0}, {1001.0, 2000.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = {};
        context.run_state = RunState::Monitor;
        // Made in Monitor, so this fix is not saved; only the three logged fixes are, which is why
        // three are expected.
        fix(llk(1000.0, 2000.0));  // before Logging: where the track history starts
        start_logging(c.x_offset, c.y_offset);
        for (int i = 1; i <= 3; ++i) fix(llk(1000.0 + i * c.step.x, 2000.0 + i * c.step.y));
        ASSERT_EQ(state.saved.count(), 3);
        expect_near(state.saved.positions()[2], c.expected);
    }
}

// With zero offsets, the first fix only moves the state to FirstFix and the second valid fix
// places the sensor at that fix.
TEST_F(FixHandlingTest, AZeroOffsetRunPlacesItsSensorFromTheSecondFix) {
    start_logging(0.0f, 0.0f);
    EXPECT_EQ(state.offset_state, OffsetState::Start);
    fix(llk(1000.0, 2000.0));
    EXPECT_EQ(state.offset_state, OffsetState::FirstFix);
    fix(llk(1000.0, 2001.0, "123520.00", 2));
    EXPECT_EQ(state.offset_state, OffsetState::FirstFix) << "an invalid fix places nothing";
    fix(llk(1000.0, 2001.0, "123521.00"));
    EXPECT_EQ(state.offset_state, OffsetState::Placed);
    expect_near(*state.saved.last(), {1000.0, 2001.0});
}

// The invalid fix shows N/A for both coordinates and draws no map point. It is still saved, as a
// copy of the last saved position.
TEST_F(FixHandlingTest, AnInvalidFixWhileLoggingRepeatsTheLastSavedPosition) {
    start_logging(0.0f, 0.0f);
    fix(llk(1000.0, 2000.0));
    const FixOutcome o = fix(llk(1005.0, 2005.0, "123520.00", 2));
    EXPECT_FALSE(state.current.valid);
    EXPECT_EQ(written(o, StatusField::Latitude), "     N/A     ");
    EXPECT_EQ(written(o, StatusField::Longitude), "     N/A     ");
    ASSERT_EQ(state.saved.count(), 2) << "the position counter counts it";
    expect_near(state.saved.positions()[1], {1000.0, 2000.0});
    EXPECT_FALSE(o.map_point.has_value());
}

// Outside a run the map point's sensor equals its antenna. In a run with Y -1, a fix at the same
// spot draws nothing, and moving 1 m north puts the sensor 1 m ahead at 2002.
TEST_F(FixHandlingTest, MapPointsOnlyWhereTheMapMayBeDrawnAndTheAntennaMoved) {
    context.map_drawing = true;
    const FixOutcome idle = fix(llk(1000.0, 2000.0));
    ASSERT_TRUE(idle.map_point);
    EXPECT_EQ(idle.map_point->sensor, idle.map_point->antenna);

    start_logging(0.0f, -1.0f);
    EXPECT_TRUE(fix(llk(1000.0, 2000.0)).map_point) << "the first fix of a run counts as moved";
    EXPECT_FALSE(fix(llk(1000.0, 2000.0, "123520.00")).map_point) << "standing still";
    const FixOutcome moved = fix(llk(1000.0, 2001.0, "123521.00"));
    ASSERT_TRUE(moved.map_point);
    expect_near(moved.map_point->sensor, {1000.0, 2002.0});

    context.map_drawing = false;
    EXPECT_FALSE(fix(llk(1000.0, 2002.0, "123522.00")).map_point);
}

TEST_F(FixHandlingTest, TheCountIsShownAndTheCapacityStopsTheRun) {
    start_logging(0.0f, 0.0f);
    // Room for two saved positions, so the second saved fix reports that capacity is reached.
    // GpsCount shows the context's counter right-aligned in six characters.
    state.saved.reserve(2);
    context.gps_record_counter = 7;
    const FixOutcome first = fix(llk(1000.0, 2000.0));
    EXPECT_EQ(written(first, StatusField::GpsCount), "     7");
    EXPECT_FALSE(first.capacity_reached);
    EXPECT_TRUE(fix(llk(1000.0, 2001.0, "123520.00")).capacity_reached);
}

TEST_F(FixHandlingTest, GeographicFixesBecomeUtmInTheMapUnits) {
    struct Case {
        int coordinate_display;
        int units;
        double divisor;
        const char* latitude_text;
        const char* longitude_text;
    };
    // Units 0, 1 and 2 divide the metre values by 1, by 0.3048 and by 0.304800609601219. For
    // example 5332401.246 m / 0.3048 = 17494754.74 ft. The Latitude field shows the northing with
    // its unit and the Longitude field the easting.
    const Case cases[] = {
        {1, 0, 1.0, "5332401.25   m", "687299.58   "},
        {2, 1, 0.3048, "17494754.74  ft", "2254919.87  "},
        {3, 2, 0.304800609601219, "17494719.75  USft", "2254915.36  "},
    };
    context.sentence.type = GpsSentenceType::Gga;
    context.sentence.layout = default_field_layout();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude_text);
        state = {};
        context.sentence.coordinate_display = c.coordinate_display;
        context.sentence.units = c.units;
        const FixOutcome o = fix(std::string(kGga));
        EXPECT_EQ(state.current.zone, 32);
        expect_near(state.current.antenna, {687299.575 / c.divisor, 5332401.246 / c.divisor}, 0.002);
        EXPECT_EQ(written(o, StatusField::Latitude), c.latitude_text);
        EXPECT_EQ(written(o, StatusField::Longitude), c.longitude_text);
        EXPECT_EQ(written(o, StatusField::Zone), "Z32");
        EXPECT_EQ(written(o, StatusField::North), "N");
    }
}

TEST_F(FixHandlingTest, TheIndicatorBlinksRedWhenAWarningApplies) {
    context.sentence.type = GpsSentenceType::Gga;
    context.sentence.layout = default_field_layout();
    // Only the match rule changes between the two calls: for this quality-4 fix EqualOnly gives
    // the white/red pair and EqualOrAbove green/white.
    context.warning = {true, 2, QualityMatch::EqualOnly, 4.0f, 5};
    const std::string rtk_fixed = "$GPGGA,123519,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,*47";
    EXPECT_EQ(fix(rtk_fixed).indicator, (IndicatorPair{IndicatorColour::White, IndicatorColour::Red}));
    context.warning.match = QualityMatch::EqualOrAbove;
    EXPECT_EQ(fix(rtk_fixed).indicator, (IndicatorPair{IndicatorColour::Green, IndicatorColour::White}));
}

TEST_F(FixHandlingTest, DopFromAGsaSentence) {
    struct Case {
        const char* sentence;
        const char* text;
        float dop;
    };
    // PDOP is the field after the twelve satellite slots: 12.4 is shown as a whole number, 2.5
    // with one decimal, and -3.5 by its size. The cases share one state, so the last case keeps
    // the 3.5 from the case before it.
    const Case cases[] = {
        {"$GPGSA,A,3,04,05,,09,12,,,24,,,,,12.4,1.3,2.1*39", "P: 12", 12.4f},
        {"$GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1*39", "P:2.5", 2.5f},
        {"$GPGSA,A,3,04,05,,09,12,,,24,,,,,-3.5,1.3,2.1*39", "P:3.5", 3.5f},
        {"$GPGSA,A,3,04,05*39", "", 3.5f},  // no PDOP: the field is cleared and the DOP kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sentence);
        EXPECT_EQ(handle_dop(state, c.sentence), (FieldWrite{StatusField::Dop, c.text}));
        EXPECT_FLOAT_EQ(state.current.dop, c.dop);
    }
}

TEST_F(FixHandlingTest, TotalStationPositionsAreTimedByTheirTicks) {
    context.sentence.type = GpsSentenceType::RtsTrimble;
    // The pair is stored swapped, as origin {1000, 2000} shows. Ticks 50000 to 50500 with 1.5 m
    // moved give 3 m/s, so a tick counts as one millisecond here; an equal tick gives speed 0.
    const FixOutcome first = handle_total_station(state, {2000.0, 1000.0}, 50000, context);
    EXPECT_TRUE(state.current.first_fix_received);
    expect_near(state.current.origin, {1000.0, 2000.0});
    EXPECT_EQ(first.indicator.second, IndicatorColour::Green);
    EXPECT_EQ(written(first, StatusField::Latitude), "2000.00      m");
    EXPECT_EQ(written(first, StatusField::East), "E");

    const FixOutcome second = handle_total_station(state, {2001.5, 1000.0}, 50500, context);
    EXPECT_FLOAT_EQ(state.current.speed, 3.0f);
    EXPECT_EQ(written(second, StatusField::Speed), "Speed: 3.00 m/s");
    EXPECT_EQ(second.indicator.first, IndicatorColour::Green);

    const FixOutcome same_tick = handle_total_station(state, {2003.0, 1000.0}, 50500, context);
    EXPECT_FLOAT_EQ(state.current.speed, 0.0f);
    EXPECT_EQ(written(same_tick, StatusField::Speed), "Speed: 0.00 m/s");
}

TEST_F(FixHandlingTest, AGarbledTotalStationPositionMovesNothing) {
    handle_total_station(state, {2000.0, 1000.0}, 50000, context);
    // A NaN coordinate writes nothing and leaves previous alone. The next position is timed from
    // tick 50000: 2 m in 2000 ticks gives 1 m/s.
    const FixOutcome o = handle_total_station(state, {std::nan(""), 1000.0}, 51000, context);
    EXPECT_TRUE(o.writes.empty());
    expect_near(state.current.previous, {1000.0, 2000.0});
    handle_total_station(state, {2002.0, 1000.0}, 52000, context);
    EXPECT_FLOAT_EQ(state.current.speed, 1.0f) << "2 m in the 2 s since the last good position";
}

// Feet become metres, 1000 ft = 304.8 m and 500 ft = 152.4 m, but the texts keep the station's
// feet.
TEST_F(FixHandlingTest, TotalStationUnitsAndTexts) {
    context.rts_trimble_units = 1;  // the station reports feet
    context.sentence.coordinate_display = 2;
    const FixOutcome o = handle_total_station(state, {1000.0, 500.0}, 0, context);
    expect_near(state.current.antenna, {152.4, 304.8});
    EXPECT_EQ(written(o, StatusField::Latitude), "1000.00      ft");
    EXPECT_EQ(written(o, StatusField::Longitude), "500.00       ft");
}

}  // namespace
}  // namespace zel

namespace zel {
namespace {

// A receiver lying still near the equator, where the walk's degrees are close to its metres.
std::string still_receiver(int second) {
    // A fix at 0°30'N 9°E, quality 1 with 8 satellites, whose only change from call to call is the
    // second in its time.
    char text[120];
    std::snprintf(text, sizeof text, "$GPGGA,1200%02d.00,0030.00000,N,00900.00000,E,1,08,0.9,10.0,M,0.0,M,,*00",
                  second);
    return text;
}

TEST_F(FixHandlingTest, TheWalkSimulationMovesLoggedFixesAlongItsLineAndRecordsThem) {
    // Starts from a default FixContext instead of the grid one, so these are GGA-style geographic
    // fixes.
    context = FixContext{};
    context.warning.enabled = false;
    context.walk_simulation = true;
    context.gps_record_counter = 40;
    start_logging(0.0f, 0.0f);
    const double pi = std::acos(-1.0);

    for (int second = 0; second < 26; ++second) {
        const FixOutcome o = fix(still_receiver(second));
        ASSERT_FALSE(o.walk_turn) << second;
        ASSERT_TRUE(o.walk_record.has_value()) << second;
        EXPECT_EQ(written(o, StatusField::GpsCount), gps_count_text(41));
        // The record holds the moved position: the step's latitude, written back as minutes.
        const double minutes = std::stod(std::string(sentence_field(*o.walk_record, 3)->substr(2)));
        // The north part of each 0.75 m step at a 10° bearing, turned into degrees by the factor
        // 9.009e-06 and then into minutes by 60.
        EXPECT_NEAR(minutes, 30.0 + (second + 1) * 0.75 * std::cos(10.0 * pi / 180.0) * 9.009e-06 * 60.0, 1e-5);
    }
    const auto saved = state.saved.positions();
    ASSERT_EQ(saved.size(), 26u);
    // Consecutive saved positions must lie 0.75 m apart on a bearing of 10° east of north, with
    // atan2 taken as (dx, dy).
    for (std::size_t i = 1; i < saved.size(); ++i) {
        const double dx = saved[i].x - saved[i - 1].x;
        const double dy = saved[i].y - saved[i - 1].y;
        EXPECT_NEAR(std::hypot(dx, dy), 0.75, 0.01) << i;
        EXPECT_NEAR(std::atan2(dx, dy) * 180.0 / pi, 10.0, 0.3) << i;
    }

    // The line's end: a turn, not logged; the next fix is on the line 1 m to the east, going back.
    const FixOutcome turn = fix(still_receiver(26));
    EXPECT_TRUE(turn.walk_turn);
    EXPECT_FALSE(turn.walk_record.has_value());
    EXPECT_FALSE(turn.map_point.has_value());
    EXPECT_EQ(state.saved.count(), 26);
    fix(still_receiver(27));
    ASSERT_EQ(state.saved.count(), 27);
    const MapPosition before = state.saved.positions()[25];
    const MapPosition after = state.saved.positions()[26];
    // The new line starts 1 m east and runs back. From the last position, the next one moves 1 m
    // east minus one step and one step south: dx = 1 - 0.75 sin 10°, dy = -0.75 cos 10°.
    EXPECT_NEAR(after.x - before.x, 1.0 - 0.75 * std::sin(10.0 * pi / 180.0), 0.02);
    EXPECT_NEAR(after.y - before.y, -0.75 * std::cos(10.0 * pi / 180.0), 0.02);
}

// In StandBy the walk does not advance, so the antenna stays at the origin and no record or turn
// is made.
TEST_F(FixHandlingTest, WithoutLoggingTheWalkStandsStillAndNothingIsRecorded) {
    context = FixContext{};
    context.warning.enabled = false;
    context.walk_simulation = true;
    context.run_state = RunState::StandBy;
    const FixOutcome first = fix(still_receiver(0));
    const FixOutcome second = fix(still_receiver(1));
    EXPECT_FALSE(first.walk_record.has_value());
    EXPECT_FALSE(second.walk_turn);
    EXPECT_EQ(state.walk.along(), 0.0);
    EXPECT_EQ(state.current.antenna, state.current.origin);
}

}  // namespace
}  // namespace zel

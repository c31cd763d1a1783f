/*
 * Tests ReadingPlacer, which takes fixes and readings by tick, gives each reading a ticket and
 * settles a Placement for it through a callback. The tests interleave add_fix and add_reading as a
 * survey file would, then call finish to settle whatever still waits. Expected places come from
 * outside the placer: linear interpolation on the reference UTM projection for captured and built
 * GGA tracks, plain grid fixes for timing and age rules, and the live fix handling's saved
 * positions for sensor offsets. They also cover settling while reading goes on, the first fix's
 * zone holding for later fixes, and breaks in the track.
 */
#include "export/positions/reading_placer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gps/coordinates/unit_factors.h"
#include "gps/fix/fix_handling.h"
#include "tests/export/positions/reference_positions.h"

namespace zel {
namespace {

namespace ref = reference;

// Ticks between fixes in the track tests; the traces and the fix ages divided by 1000 treat a tick
// as a millisecond.
constexpr platform::Tick kFixInterval = 1000;

// Sentence type setting 1, the same value live_positions passes to apply_sentence_type_setting for
// its live run.
HeaderValues gga_header() {
    HeaderValues h;
    h.gps_sentence_type = 1;
    return h;
}

// What the placer settled, in the order it settled it.
struct Settlements {
    // Every settlement in arrival order, so expect_ticket_order can catch a ticket settled twice
    // or out of turn, which by_ticket alone would hide by overwriting.
    std::vector<std::uint64_t> tickets;
    std::map<std::uint64_t, Placement> by_ticket;

    // The callback keeps a pointer to this Settlements, so each test declares it before the placer
    // and never moves it.
    ReadingPlacer::Settled sink() {
        return [this](std::uint64_t ticket, const Placement& p) {
            tickets.push_back(ticket);
            by_ticket[ticket] = p;
        };
    }
    bool settled(std::uint64_t ticket) const { return by_ticket.count(ticket) != 0; }
    // Throws std::out_of_range for a ticket not yet settled; tests that check before finish ask
    // settled first.
    const Placement& at(std::uint64_t ticket) const { return by_ticket.at(ticket); }
};

// Exactly count settlements, tickets 0, 1, 2 and so on, which also shows the placer numbers
// readings from 0 up by one each. A failed ASSERT returns only from this helper.
void expect_ticket_order(const Settlements& s, std::uint64_t count) {
    ASSERT_EQ(s.tickets.size(), count);
    for (std::uint64_t i = 0; i < count; ++i) ASSERT_EQ(s.tickets[i], i) << "settled out of ticket order";
}

// A fix on a plain grid, for tests about timing rather than projection.
RecordedFix grid_fix(platform::Tick tick, double easting, double northing, std::optional<double> utc = {}) {
    // grid marks easting and northing as already on a grid; such fixes carry no zone, so
    // placements made from them have zone 0 and no degrees.
    RecordedFix f;
    f.tick = tick;
    f.grid = true;
    f.easting = easting;
    f.northing = northing;
    f.utc_seconds = utc;
    return f;
}

// A GGA sentence at a place, with eight characters of minutes as receivers give them.
std::string gga(double lat, double lon, double utc_s) {
    // Degrees to degrees-and-minutes with the sign dropped, e.g. 48.5 with two degree digits gives
    // "48" and "30.00000"; longitude takes three digits, so 5.9996 gives "005" and "59.97600".
    auto dm = [](double deg, int degree_digits) {
        const double a = std::fabs(deg);
        const int whole = static_cast<int>(a);
        char text[32];
        std::snprintf(text, sizeof text, "%0*d%08.5f", degree_digits, whole, (a - whole) * 60.0);
        return std::string(text);
    };
    // Seconds of the day as hhmmss.ss: 36001 gives hh 10, mm 0 and fmod 1.0, so "100001.00".
    const int hh = static_cast<int>(utc_s / 3600.0), mm = static_cast<int>(utc_s / 60.0) % 60;
    char body[128];
    std::snprintf(body, sizeof body, "GPGGA,%02d%02d%05.2f,%s,%c,%s,%c,1,08,0.9,100.0,M,0.0,M,,", hh, mm,
                  std::fmod(utc_s, 60.0), dm(lat, 2).c_str(), lat < 0.0 ? 'S' : 'N', dm(lon, 3).c_str(),
                  lon < 0.0 ? 'W' : 'E');
    // XOR of every character between '$' and '*', which is exactly body, printed as two hex
    // digits.
    unsigned checksum = 0;
    for (const char* c = body; *c != '\0'; ++c) checksum ^= static_cast<unsigned char>(*c);
    char sentence[160];
    std::snprintf(sentence, sizeof sentence, "$%s*%02X", body, checksum);
    return sentence;
}

// A captured receiver's track, one fix a second from the first tick, with readings at chosen
// moments between its fixes and before and after them. The expected place of each reading is
// worked out here from the sentences' own fields and GeographicLib's projection.
TEST(ReadingPlacer, CapturedTrackInterpolatedLinearlyInTick) {
    struct Case {
        const char* file;
        platform::Tick first_tick;
    };
    // Start ticks are chosen so the 32-bit tick wraps, or crosses the signed limit, partway
    // through each track.
    const Case cases[] = {
        {"bu353-glonass.log", 5000},                    // north and east
        {"ublox-zed-f9p-nmea.log", 0xFFFFFFFFu - 4300},  // south: false northing; the tick wraps mid-track
        {"skytraq-dgps.log", 0x7FFFFFFFu - 2500},        // west; the tick passes the signed limit
    };
    // All below kFixInterval, so each reading falls before the next fix on a one-second span.
    const platform::Tick moments[] = {0, 250, 730, 999};  // after the fix before
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        struct Fix {
            platform::Tick tick;
            ref::Degrees degrees;
            double utc;
        };
        std::vector<Fix> fixes;
        std::vector<RecordedFix> recorded;
        // One interval back, so the first sentence lands on first_tick.
        platform::Tick tick = c.first_tick - kFixInterval;
        for (const std::string& sentence : ref::captured_gga(c.file)) {
            tick += kFixInterval;  // a sentence that gives no fix leaves a longer interval
            const auto fix = read_recorded_fix(sentence, tick, gga_header());
            // A sentence with no fix still moved the tick on, so the next span is 2000 rather than
            // 1000.
            if (!fix) continue;
            fixes.push_back({tick, *ref::gga_degrees(sentence), ref::gga_seconds_of_day(sentence)});
            recorded.push_back(*fix);
        }
        ASSERT_GE(fixes.size(), 8u);
        // The expected grid is the first fix's zone and hemisphere throughout, as the placer keeps
        // them for the whole layer.
        const int zone = ref::zone_of(fixes[0].degrees.lon);
        const bool southern = fixes[0].degrees.lat < 0.0;

        Settlements s;
        ReadingPlacer placer({}, s.sink());
        struct Expected {
            std::uint64_t ticket;
            std::size_t fix;  // the fix before
            platform::Tick since;
        };
        std::vector<Expected> expected;
        // 100 ticks before the first fix: there is no fix before it, so it must settle unplaced.
        const std::uint64_t before_first = placer.add_reading(c.first_tick - 100, 0);
        for (std::size_t i = 0; i < fixes.size(); ++i) {
            placer.add_fix(recorded[i]);
            // No readings after the last fix here; after_last below covers that side.
            if (i + 1 == fixes.size()) break;
            for (const platform::Tick m : moments) expected.push_back({placer.add_reading(fixes[i].tick + m, 0), i, m});
        }
        const std::uint64_t after_last = placer.add_reading(fixes.back().tick + 200, 0);
        placer.finish();

        // before_first took ticket 0 and after_last the highest, so all readings settled, in
        // order.
        expect_ticket_order(s, after_last + 1);
        EXPECT_FALSE(s.at(before_first).placed);
        EXPECT_FALSE(s.at(after_last).placed);
        for (const Expected& e : expected) {
            SCOPED_TRACE(testing::Message() << "fix " << e.fix << " + " << e.since << " ms");
            // The difference is taken in platform::Tick before it becomes double, so a span across
            // the wrap stays 1000 or 2000 instead of becoming a huge value.
            const double span = static_cast<platform::Tick>(fixes[e.fix + 1].tick - fixes[e.fix].tick);
            const double t = e.since / span;
            const ref::Grid a = ref::utm(fixes[e.fix].degrees, zone, southern);
            const ref::Grid b = ref::utm(fixes[e.fix + 1].degrees, zone, southern);
            // Linear in the tick on the grid: for since 250 on a 1000 span, t is 0.25 of the way
            // from a to b. That point is then projected back to degrees.
            const ref::Grid at{a.easting + t * (b.easting - a.easting), a.northing + t * (b.northing - a.northing)};
            const ref::Degrees degrees = ref::geographic(at, zone, southern);
            const Placement& p = s.at(e.ticket);
            ASSERT_TRUE(p.placed);
            EXPECT_EQ(p.zone, zone);
            EXPECT_EQ(p.southern, southern);
            EXPECT_NEAR(p.easting, at.easting, 1e-4);
            EXPECT_NEAR(p.northing, at.northing, 1e-4);
            ASSERT_TRUE(p.geographic);
            EXPECT_NEAR(p.latitude, degrees.lat, 1e-9);
            EXPECT_NEAR(p.longitude, degrees.lon, 1e-9);
            // A reading exactly halfway counts as nearer the earlier fix; at since 730 on a 1000
            // span the later fix is nearer, with age 0.27 s.
            const std::size_t nearer = 2.0 * e.since <= span ? e.fix : e.fix + 1;
            ASSERT_TRUE(p.fix.has_value());
            EXPECT_EQ(p.fix->tick, fixes[nearer].tick);
            EXPECT_NEAR(p.fix_age_s, std::min<double>(e.since, span - e.since) / 1000.0, 1e-12);
            ASSERT_TRUE(p.utc_seconds.has_value());
            // UTC is interpolated with the same t and must agree to a millisecond.
            EXPECT_NEAR(*p.utc_seconds, fixes[e.fix].utc + t * (fixes[e.fix + 1].utc - fixes[e.fix].utc), 1e-3);
        }
    }
}

// Fixes at 0, 1000, 7000 and 8000 ms with a five-second limit: the gap of six seconds leaves a
// reading placed only within five seconds of both fixes around it.
TEST(ReadingPlacer, EachSideMustBeWithinTheMaximumFixAge) {
    struct Step {
        bool fix;
        platform::Tick tick;
        double easting, northing;  // the fix's, or the reading's expected place
        bool placed;
        double age_s;  // to the nearer fix
    };
    // Fix-age example: the reading at 6000 lies 5 s after the fix at 1000 (10, 0) and 1 s before
    // the fix at 7000 (10, 60). So t is 5/6 and northing is 50. The reading at 1500 is 5.5 s from
    // the fix at 7000, so it is unplaced, though its nearer fix is only 0.5 s away.
    const Step steps[] = {
        {false, 0xFFFFFF00u, 0, 0, false, 0.0},  // before the first fix, across the wrap
        {true, 0, 0, 0, false, 0.0},
        {false, 500, 5, 0, true, 0.5},
        {true, 1000, 10, 0, false, 0.0},
        {false, 950, 9.5, 0, true, 0.05},  // handled after the fix it came before
        {false, 1500, 0, 0, false, 0.5},    // 5.5 s before the next fix
        {false, 6000, 10, 50, true, 1.0},   // exactly 5 s after the fix before
        {false, 6500, 0, 0, false, 5.5},    // 5.5 s after the fix before
        {true, 7000, 10, 60, false, 0.0},
        {false, 7500, 20, 60, true, 0.5},
        {true, 8000, 30, 60, false, 0.0},
        {false, 8001, 0, 0, false, 0.001},  // after the last fix
    };
    PlacerSettings settings;
    settings.max_fix_age_s = 5.0;
    Settlements s;
    ReadingPlacer placer(settings, s.sink());
    std::vector<std::pair<std::uint64_t, const Step*>> readings;
    for (const Step& step : steps) {
        if (step.fix) {
            // The fixes at 7000 and 8000 straddle midnight, 23:59:59.5 and 00:00:00.5, for the UTC
            // check on the reading at 7500.
            const double utc = step.tick == 7000 ? 86399.5 : step.tick == 8000 ? 0.5 : 100.0;
            placer.add_fix(grid_fix(step.tick, step.easting, step.northing, utc));
        } else {
            readings.emplace_back(placer.add_reading(step.tick, 0), &step);
        }
    }
    placer.finish();
    // Ticket order holds even though the reading at 950 arrived after the fix at 1000.
    expect_ticket_order(s, readings.size());
    for (const auto& [ticket, step] : readings) {
        SCOPED_TRACE(testing::Message() << "reading at " << step->tick);
        const Placement& p = s.at(ticket);
        EXPECT_EQ(p.placed, step->placed);
        // The reading across the wrap has no age checked, only that it is unplaced.
        if (step->tick != 0xFFFFFF00u) {
            EXPECT_NEAR(p.fix_age_s, step->age_s, 1e-9);
        }
        if (!p.placed) continue;
        EXPECT_NEAR(p.easting, step->easting, 1e-9);
        EXPECT_NEAR(p.northing, step->northing, 1e-9);
        EXPECT_EQ(p.zone, 0);
        EXPECT_FALSE(p.geographic) << "a grid of no known zone has no degrees";
    }
    // Halfway between 23:59:59.5 and 00:00:00.5.
    EXPECT_NEAR(*s.at(readings[readings.size() - 2].first).utc_seconds, 0.0, 1e-9);
}

// Readings settle while the survey is read: when the fix after them arrives, or once later
// readings show that no fix can still come within the maximum age; so a long stretch without
// fixes holds no more readings than the age spans.
TEST(ReadingPlacer, SettlesAsSoonAsItsFixesAreKnown) {
    PlacerSettings settings;
    // With a two-second limit, a reading with no fix after it can settle once later readings reach
    // 2 s past it, or once the last fix is more than 2 s behind.
    settings.max_fix_age_s = 2.0;
    Settlements s;
    ReadingPlacer placer(settings, s.sink());
    placer.add_fix(grid_fix(0, 0, 0));
    std::vector<std::uint64_t> first_second;
    for (platform::Tick t = 100; t < 1000; t += 100) first_second.push_back(placer.add_reading(t, 0));
    // Readings between 100 and 900 wait for the fix after them.
    EXPECT_TRUE(s.tickets.empty()) << "nothing settles before the fix after";
    placer.add_fix(grid_fix(1000, 10, 0));
    expect_ticket_order(s, first_second.size());

    std::size_t most_waiting = 0;
    std::uint64_t last_ticket = 0;
    for (platform::Tick t = 1100; t <= 20000; t += 100) {
        last_ticket = placer.add_reading(t, 0);
        // Readings handed out minus readings settled: those still waiting.
        most_waiting = std::max<std::size_t>(most_waiting, last_ticket + 1 - s.tickets.size());
        for (std::uint64_t k = 0; k < s.tickets.size(); ++k) ASSERT_EQ(s.tickets[k], k);
    }
    // At most about two age spans of readings at 100 ms apart wait at once: 2 × 20 + 1 = 41.
    EXPECT_LE(most_waiting, 2u * 2000u / 100u + 1u);
    EXPECT_GE(s.tickets.size(), last_ticket + 1 - 2000u / 100u) << "readings 2 s old are settled";
    // Ticket 9, the reading at 1100, follows the last fix at 1000, and no fix ever comes after it.
    EXPECT_FALSE(s.at(first_second.size()).placed) << "no fix came after it";
}

// The layer is the first fix's zone and hemisphere: a later fix beyond either is projected into
// it, so that the readings between them lie on the one grid.
TEST(ReadingPlacer, FixesBeyondTheFirstFixsZoneJoinItsGrid) {
    struct Case {
        const char* name;
        ref::Degrees first, second;
    };
    // Each pair straddles a line: the zone edge at 6° or 18° east, or the equator.
    const Case cases[] = {
        {"into the zone to the east", {48.0, 5.9996}, {48.0001, 6.0004}},
        {"into the zone to the west", {-33.9, 18.0003}, {-33.9, 17.9997}},
        {"across the equator southwards", {0.0002, 3.1}, {-0.0002, 3.1001}},
        {"across the equator northwards", {-0.0002, 3.1}, {0.0002, 3.0999}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sentences[] = {gga(c.first.lat, c.first.lon, 100.0), gga(c.second.lat, c.second.lon, 101.0)};
        // Expected degrees are read back from the sentences, so rounding in the five-decimal
        // minutes is left out of the comparison.
        const ref::Degrees first = *ref::gga_degrees(sentences[0]), second = *ref::gga_degrees(sentences[1]);
        const int zone = ref::zone_of(first.lon);
        const bool southern = first.lat < 0.0;
        Settlements s;
        ReadingPlacer placer({}, s.sink());
        placer.add_fix(*read_recorded_fix(sentences[0], 0, gga_header()));
        // At the first fix's own tick, so it must give that fix's degrees exactly.
        const std::uint64_t at_first = placer.add_reading(0, 0);
        const std::uint64_t between = placer.add_reading(400, 0);
        placer.add_fix(*read_recorded_fix(sentences[1], 1000, gga_header()));
        const ref::Grid a = ref::utm(first, zone, southern), b = ref::utm(second, zone, southern);
        // 0.4 of the way, from the reading's tick 400 on a 1000 span.
        const ref::Grid at{a.easting + 0.4 * (b.easting - a.easting), a.northing + 0.4 * (b.northing - a.northing)};
        const ref::Degrees degrees = ref::geographic(at, zone, southern);
        ASSERT_TRUE(s.settled(between));
        const Placement& p = s.at(between);
        ASSERT_TRUE(p.placed);
        EXPECT_EQ(p.zone, zone);
        EXPECT_EQ(p.southern, southern);
        EXPECT_NEAR(p.easting, at.easting, 1e-4);
        EXPECT_NEAR(p.northing, at.northing, 1e-4);
        EXPECT_NEAR(p.latitude, degrees.lat, 1e-9);
        EXPECT_NEAR(p.longitude, degrees.lon, 1e-9);
        EXPECT_NEAR(s.at(at_first).latitude, first.lat, 1e-9);
        EXPECT_NEAR(s.at(at_first).longitude, first.lon, 1e-9);
    }
}

// A turning track: the captured drift of two receivers and a walk with corners, a jump and a
// stop, built here from grid steps.
std::vector<std::string> walked_corner() {
    struct Step {
        int count;
        double de, dn;
    };
    // Steps in metres east and north, one fix a second: north, east, a 1500 m jump out and
    // straight back, a stop and a diagonal metre to the south-west.
    const Step steps[] = {{6, 0.0, 1.0}, {6, 1.0, 0.0}, {1, 1500.0, 0.0}, {1, -1500.0, 0.0},
                          {2, 1.0, 0.0}, {2, 0.0, 0.0}, {4, -0.6, -0.8}, {3, -1.0, 0.3}};
    ref::Grid at{650000.0, 5300000.0};
    std::vector<std::string> sentences;
    double utc = 36000.0;
    // Start point in zone 32 north, at UTC 36000 (10:00:00).
    sentences.push_back(gga(ref::geographic(at, 32, false).lat, ref::geographic(at, 32, false).lon, utc));
    for (const Step& step : steps) {
        for (int i = 0; i < step.count; ++i) {
            at = {at.easting + step.de, at.northing + step.dn};
            const ref::Degrees d = ref::geographic(at, 32, false);
            sentences.push_back(gga(d.lat, d.lon, utc += 1.0));
        }
    }
    return sentences;
}

// The live fix handling's saved sensor position at each fix of a track, in metres: a logging run
// from its first fix, one run per sensor with the sensor's cross-line offset added to X.
std::map<std::size_t, MapPosition> live_positions(const std::vector<std::string>& track, double x, double y,
                                                  int units) {
    // The context mirrors a logging GGA run, with coordinates not shown, and the offsets as the
    // live code takes them, as float.
    FixContext c;
    c.sentence.type = GpsSentenceType::Gga;
    apply_sentence_type_setting(1, c.sentence.layout);
    c.sentence.units = units;
    c.sentence.coordinates_shown = false;
    c.run_state = RunState::Logging;
    c.x_offset = static_cast<float>(x);
    c.y_offset = static_cast<float>(y);
    GpsFixState state;
    // Starting the run before logging begins, as a run goes from Stand By into logging.
    start_fix_run(state, c.y_offset);
    begin_fix_logging(state);
    // Saved positions are in the chosen units: 0 metres, 1 feet, 2 US survey feet; this turns them
    // back to metres.
    const double unit = units == 0 ? 1.0 : units == 1 ? kFeetToMetres : kUsSurveyFeetToMetres;
    std::map<std::size_t, MapPosition> saved;
    for (std::size_t i = 0; i < track.size(); ++i) {
        const FixOutcome out = handle_fix(state, track[i], c);
        // Discarded or invalid fixes save nothing, so the map holds only indices the live handling
        // kept.
        if (out.discarded || !state.current.valid) continue;
        saved[i] = {state.saved.last()->x * unit, state.saved.last()->y * unit};
    }
    return saved;
}

TEST(ReadingPlacer, SensorsAtTheFixesWhereTheLivePlacementPutsThem) {
    struct Track {
        const char* name;
        std::vector<std::string> sentences;
    };
    const Track tracks[] = {
        {"walked corner", walked_corner()},
        {"bu353 drift", ref::captured_gga("bu353-glonass.log")},
        {"skytraq drift", ref::captured_gga("skytraq-dgps.log")},
    };
    struct Offsets {
        const char* name;
        double x, y;
        int units;
        std::vector<double> cross;
    };
    const Offsets offsets[] = {
        {"behind and left", 0.5, 2.0, 0, {0.0}},
        {"ahead, two sensors", -0.25, -1.5, 0, {-0.5, 0.5}},
        {"behind in feet, two sensors", 0.0, 3.5, 1, {0.0, 1.0}},
        {"beside only, US feet", 0.75, 0.0, 2, {0.0}},
        {"further behind than walked", 0.0, 40.0, 0, {0.0}},
    };
    for (const Track& track : tracks) {
        for (const Offsets& o : offsets) {
            SCOPED_TRACE(testing::Message() << track.name << ", " << o.name);
            PlacerSettings settings;
            settings.x_offset = o.x;
            settings.y_offset = o.y;
            settings.units = o.units;
            settings.sensor_cross_offsets = o.cross;
            Settlements s;
            ReadingPlacer placer(settings, s.sink());
            struct At {
                std::size_t fix;
                int sensor;
            };
            std::map<std::uint64_t, At> readings;
            for (std::size_t i = 0; i < track.sentences.size(); ++i) {
                // Tick i × 1000 makes the sentence index the key shared with live_positions;
                // readings share the fix's tick, one per sensor.
                const platform::Tick tick = static_cast<platform::Tick>(i) * kFixInterval;
                if (const auto fix = read_recorded_fix(track.sentences[i], tick, gga_header())) placer.add_fix(*fix);
                for (int sensor = 0; sensor < static_cast<int>(o.cross.size()); ++sensor)
                    readings[placer.add_reading(tick, sensor)] = {i, sensor};
            }
            placer.finish();

            int compared = 0;
            for (int sensor = 0; sensor < static_cast<int>(o.cross.size()); ++sensor) {
                // Each sensor gets its own live run, with its cross-line offset added to X.
                const auto live = live_positions(track.sentences, o.x + o.cross[sensor], o.y, o.units);
                for (const auto& [ticket, at] : readings) {
                    const auto expected = live.find(at.fix);
                    // Skips other sensors, fixes the live handling did not keep, and readings left
                    // unplaced.
                    if (at.sensor != sensor || expected == live.end() || !s.at(ticket).placed) continue;
                    SCOPED_TRACE(testing::Message() << "fix " << at.fix << ", sensor " << sensor);
                    EXPECT_NEAR(s.at(ticket).easting, expected->second.x, 1e-6);
                    EXPECT_NEAR(s.at(ticket).northing, expected->second.y, 1e-6);
                    ++compared;
                }
                // The last fix's readings may stay unplaced, with no fix after them.
                EXPECT_GE(compared, static_cast<int>(live.size()) - 1) << "every fix but the last compared";
            }
        }
    }
}

TEST(ReadingPlacer, NoInterpolationAcrossABreak) {
    Settlements s;
    ReadingPlacer placer({}, s.sink());
    placer.add_fix(grid_fix(0, 0, 0));
    placer.add_fix(grid_fix(1000, 10, 0));
    const std::uint64_t waiting = placer.add_reading(1200, 0);
    // The reading at 1200 was waiting for a fix after 1000; the break settles it unplaced.
    placer.break_track();
    ASSERT_TRUE(s.settled(waiting)) << "a break settles what waited for the fix after";
    EXPECT_FALSE(s.at(waiting).placed);
    // Added after the break and before the fix at 2000, so there is no fix before it on its side.
    const std::uint64_t before_next = placer.add_reading(1500, 0);
    placer.add_fix(grid_fix(2000, 20, 10));
    placer.add_fix(grid_fix(3000, 30, 10));
    const std::uint64_t between = placer.add_reading(2500, 0);
    placer.finish();
    EXPECT_FALSE(s.at(before_next).placed);
    ASSERT_TRUE(s.at(between).placed);
    // Halfway between eastings 20 and 30 at ticks 2000 and 3000.
    EXPECT_NEAR(s.at(between).easting, 25.0, 1e-9);
}

}  // namespace
}  // namespace zel

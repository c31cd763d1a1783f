#include "gps/fix/fix_handling.h"

#include <cmath>

#include "core/fields/sentence_field.h"
#include "display/bars/bar_update.h"
#include "display/status_line/speed_units.h"
#include "gps/coordinates/utm.h"
#include "gps/fix/coordinate_texts.h"
#include "gps/fix/fix_motion.h"

namespace zel {

namespace {

// The map draws a point only once the antenna has moved; the first fix of a run counts as moved.
constexpr double kFirstFixDistance = 1.0;
constexpr double kMinMapPointDistance = 0.01;
constexpr int kGsaPdopField = 16;

double distance(MapPosition a, MapPosition b) { return std::hypot(b.x - a.x, b.y - a.y); }

void show_speed(FixOutcome& out, float speed, const FixContext& c) {
    const float shown = speed_in_unit(speed, unit_system(c.sentence.units), c.speed_unit);
    out.writes.push_back({StatusField::Speed, speed_field_text(shown, c.speed_unit)});
    out.speed_bar = speed_bar_empty_length(shown, c.speed_maximum, c.speed_bar_factor);
}

// UTM of a geographic fix into the map units, with its texts when the display asks for grid
// values instead of degrees.
void place_geographic(GpsFix& fix, const FixReading& r, const FixContext& c, FieldWrites& writes) {
    const UtmPosition utm = geographic_to_utm(r.latitude, r.longitude);
    fix.zone = utm.zone;
    if (c.sentence.coordinate_display != 0 && c.sentence.coordinates_shown) {
        const LengthUnit shown = coordinate_display_unit(c.sentence.coordinate_display);
        writes.push_back({StatusField::East, "E"});
        writes.push_back({StatusField::North, "N"});
        writes.push_back({StatusField::Latitude, grid_text(metres_divided_into(utm.northing, shown), shown)});
        writes.push_back({StatusField::Longitude, easting_text(metres_divided_into(utm.easting, shown))});
        writes.push_back({StatusField::Zone, zone_text(utm.zone)});
    }
    const LengthUnit map = units_setting_unit(c.sentence.units);
    fix.antenna = {metres_divided_into(utm.easting, map), metres_divided_into(utm.northing, map)};
}

// Distance and speed from the previous fix; nothing when the fix jumped too far to be believed.
std::optional<double> measure_from_previous(GpsFixState& state, std::string_view sentence, const FixContext& c,
                                            FixOutcome& out) {
    GpsFix& fix = state.current;
    const double moved = distance(fix.previous, fix.antenna);
    if (moved > kMaxFixJump) return std::nullopt;
    fix.time = fix_time(sentence, c.sentence.type);
    fix.speed = walking_speed(moved, fix.time, fix.previous_time);
    show_speed(out, fix.speed, c);
    if (const auto heading = heading_between(fix.previous, fix.antenna)) state.heading = heading;
    fix.previous = fix.antenna;
    fix.previous_time = fix.time;
    return moved;
}

void start_track(GpsFix& fix) {
    fix.origin = fix.antenna;
    fix.previous = fix.antenna;
    fix.first_fix_received = true;
}

// The sensor position saved for this fix while Logging.
MapPosition place_sensor(GpsFixState& state, const FixContext& c) {
    const GpsFix& fix = state.current;
    // No position for an unusable fix: the track stays where it was.
    if (!fix.valid) return state.saved.last() != nullptr ? *state.saved.last() : fix.antenna;
    const MapPosition start = fix.idle_known ? fix.idle : fix.antenna;
    const MapPosition sensor =
        sensor_position(state.offset_mode, state.history, start, fix.antenna, state.heading, c.x_offset, c.y_offset);
    // The first fix of a zero-offset run only starts the heading; every later one, and every fix
    // of a run with a Y offset, places the sensor.
    const bool first_of_zero_offset = state.offset_mode == OffsetMode::None && state.offset_state == OffsetState::Start;
    state.offset_state = first_of_zero_offset ? OffsetState::FirstFix : OffsetState::Placed;
    return sensor;
}

// The walk-simulation build moves a geographic fix to where the simulated walk stands; while
// Logging each fix first takes the walk one step on, or turns it at a line's end.
void walk_fix(GpsFixState& state, std::string_view sentence, const FixContext& c, FixReading& r, FixOutcome& out) {
    if (c.run_state == RunState::Logging) out.walk_turn = state.walk.advance() == WalkSimulation::Step::Turn;
    const WalkOffset offset = state.walk.offset();
    r.latitude += offset.north;
    r.longitude += offset.east;
    if (c.run_state == RunState::Logging && !out.walk_turn)
        out.walk_record = sentence_at(sentence, c.sentence.layout, r.latitude, r.longitude);
}

// The sentence's values into the fix, with their texts; a fix without a usable position shows
// N/A in place of coordinates.
void take_sentence(GpsFixState& state, std::string_view sentence, const FixContext& c, FixOutcome& out) {
    GpsFix& fix = state.current;
    FixReading r;
    if (contains_tag(sentence, c.sentence.layout.tag)) {
        r = read_fix_sentence(sentence, c.sentence);
    } else {
        r.valid = false;
    }
    FieldWrites& writes = out.writes;
    writes = std::move(r.writes);
    fix.valid = r.valid && r.coordinates != FixCoordinates::None;
    if (r.satellites) fix.satellites = *r.satellites;
    if (r.quality) fix.quality = *r.quality;
    if (r.dop) fix.dop = *r.dop;

    if (fix.valid && r.coordinates == FixCoordinates::Geographic) {
        if (c.walk_simulation) walk_fix(state, sentence, c, r, out);
        place_geographic(fix, r, c, writes);
    }
    if (fix.valid && r.coordinates == FixCoordinates::Grid) fix.antenna = {r.grid_x, r.grid_y};
    if (!fix.valid && c.sentence.coordinates_shown) {
        writes.push_back({StatusField::Longitude, std::string(kNotAvailableText)});
        writes.push_back({StatusField::Latitude, std::string(kNotAvailableText)});
    }
}

// How far the antenna moved since the previous fix, with the speed shown; the first fix of a run
// starts the track and counts as moved. Nothing for an unusable fix, and for a jump, which is
// marked discarded.
std::optional<double> follow_antenna(GpsFixState& state, std::string_view sentence, const FixContext& c,
                                     FixOutcome& out) {
    GpsFix& fix = state.current;
    if (!fix.valid) return std::nullopt;
    if (c.run_state != RunState::Logging) {
        fix.idle = fix.antenna;
        fix.idle_known = true;
    }
    if (fix.first_fix_received) {
        const auto moved = measure_from_previous(state, sentence, c, out);
        out.discarded = !moved;
        return moved;
    }
    start_track(fix);
    fix.time = fix_time(sentence, c.sentence.type);
    fix.previous_time = fix.time;
    return kFirstFixDistance;
}

void finish_logging_fix(const GpsFixState& state, const FixContext& c, FixOutcome& out) {
    // The walk's own record is counted as it is written, after this fix.
    const std::int32_t counter = c.gps_record_counter + (out.walk_record ? 1 : 0);
    out.writes.push_back({StatusField::GpsCount, gps_count_text(counter)});
    out.capacity_reached = state.saved.at_capacity();
}

// While Logging every fix saves a sensor position, and the map shows it once the antenna moved.
void save_position(GpsFixState& state, const FixContext& c, std::optional<double> moved, FixOutcome& out) {
    const MapPosition sensor = place_sensor(state, c);
    state.saved.append(sensor);
    const GpsFix& fix = state.current;
    if (c.map_drawing && fix.valid && moved && *moved > kMinMapPointDistance)
        out.map_point = MapPoint{fix.antenna, sensor};
    finish_logging_fix(state, c, out);
}

}  // namespace

FixOutcome handle_fix(GpsFixState& state, std::string_view sentence, const FixContext& c) {
    FixOutcome out;
    GpsFix& fix = state.current;
    take_sentence(state, sentence, c, out);
    const bool warning = warning_applies(c.warning, c.sentence.type, fix.satellites, fix.quality, fix.dop);
    out.indicator = state.fix_indicator.next(warning ? IndicatorColour::Red : IndicatorColour::Green);
    if (out.walk_turn) return out;

    const std::optional<double> moved = follow_antenna(state, sentence, c, out);
    if (out.discarded) {
        out.walk_record.reset();
        return out;
    }
    if (c.run_state == RunState::Logging) {
        save_position(state, c, moved, out);
    } else if (c.map_drawing && fix.valid) {
        out.map_point = MapPoint{fix.antenna, fix.antenna};
    }
    return out;
}

std::optional<float> read_pdop(std::string_view gsa_sentence) {
    const auto field = sentence_field(gsa_sentence, kGsaPdopField);
    if (!field) return std::nullopt;
    return static_cast<float>(std::fabs(leading_number(*field).value_or(0.0)));
}

FieldWrite handle_dop(GpsFixState& state, std::string_view gsa_sentence) {
    const auto pdop = read_pdop(gsa_sentence);
    if (!pdop) return {StatusField::Dop, ""};
    state.current.dop = *pdop;
    return {StatusField::Dop, dop_text(*pdop)};
}

FixOutcome handle_total_station(GpsFixState& state, GridPosition position, platform::Tick tick, const FixContext& c) {
    FixOutcome out;
    GpsFix& fix = state.current;
    out.indicator = state.total_station_indicator.next(IndicatorColour::Green);
    // A garbled block ("nan", "inf") moves nothing: the track and the speed would never recover.
    if (!std::isfinite(position.northing) || !std::isfinite(position.easting)) return out;

    const LengthUnit received = units_setting_unit(c.rts_trimble_units);
    const double northing_m = to_metres(position.northing, received);
    const double easting_m = to_metres(position.easting, received);
    const LengthUnit map = units_setting_unit(c.sentence.units);
    fix.antenna = {metres_divided_into(easting_m, map), metres_divided_into(northing_m, map)};
    fix.valid = true;

    if (fix.first_fix_received) {
        // A total station sends no time of day: its positions are timed by their blocks' ticks.
        const double moved = distance(fix.previous, fix.antenna);
        const platform::Tick elapsed_ms = tick - fix.previous_tick;
        fix.speed = elapsed_ms != 0 ? static_cast<float>(moved / (elapsed_ms / 1000.0)) : 0.0f;
        show_speed(out, fix.speed, c);
        if (const auto heading = heading_between(fix.previous, fix.antenna)) state.heading = heading;
        fix.previous = fix.antenna;
    } else {
        start_track(fix);
    }
    fix.previous_tick = tick;

    if (c.sentence.coordinates_shown) {
        auto text = [&](double metres, double map_value) {
            if (c.sentence.coordinate_display == 0) return grid_text(map_value, map);
            const LengthUnit shown = coordinate_display_unit(c.sentence.coordinate_display);
            return grid_text(metres_times_factor(metres, shown), shown);
        };
        out.writes.push_back({StatusField::Longitude, text(easting_m, fix.antenna.x)});
        out.writes.push_back({StatusField::East, "E"});
        out.writes.push_back({StatusField::Latitude, text(northing_m, fix.antenna.y)});
        out.writes.push_back({StatusField::North, "N"});
    }
    if (c.map_drawing) out.map_point = MapPoint{fix.antenna, fix.antenna};
    if (c.run_state == RunState::Logging) finish_logging_fix(state, c, out);
    return out;
}

}  // namespace zel

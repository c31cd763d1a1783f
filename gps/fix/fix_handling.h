#pragma once

// What one fix, one DOP sentence or one total-station position does to the GPS fix, and what it
// asks of the screen. Pure: the window side shows the result.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/run/run_state.h"
#include "display/status_line/status_texts.h"
#include "gps/fix/fix_sentence.h"
#include "gps/fix/gps_fix.h"
#include "gps/nmea/total_station_framer.h"

namespace zel {

struct FixContext {
    FixSentenceContext sentence;
    WarningMask warning;
    RunState run_state = RunState::Monitor;
    bool map_drawing = false;   // the map is shown and may be drawn on
    int speed_unit = 0;         // 0 m/s, 1 ft/s, 2 km/h, 3 mph
    float speed_maximum = 10.0f;
    float speed_bar_factor = 0.0f;  // pixels per speed unit
    float x_offset = 0.0f;          // map units, left of the direction of travel
    float y_offset = 0.0f;          // map units, behind the antenna
    std::int32_t gps_record_counter = 0;
    int rts_trimble_units = 0;      // 0 metres, 1 feet, 2 US survey feet
    bool walk_simulation = false;   // the build moves every geographic fix along a simulated walk
};

struct MapPoint {
    MapPosition antenna;
    MapPosition sensor;
    friend bool operator==(const MapPoint&, const MapPoint&) = default;
};

struct FixOutcome {
    FieldWrites writes;                 // in the order they are drawn
    IndicatorPair indicator{IndicatorColour::White, IndicatorColour::White};
    std::optional<int> speed_bar;       // the speed bar's empty length, when a speed was computed
    std::optional<MapPoint> map_point;
    bool discarded = false;             // a jump: nothing after the indicator happened
    bool capacity_reached = false;      // the run must stop
    // Walk simulation only: a turn at a line's end, which is not logged (the GPS port is
    // purged), or after a step the moved sentence, recorded in place of the received one.
    bool walk_turn = false;
    std::optional<std::string> walk_record;
};

// A sentence forwarded as a new fix.
FixOutcome handle_fix(GpsFixState& state, std::string_view sentence, const FixContext& context);

// A GSA sentence following a fix: its PDOP, or nothing when it has no such field.
std::optional<float> read_pdop(std::string_view gsa_sentence);
FieldWrite handle_dop(GpsFixState& state, std::string_view gsa_sentence);

// A northing and easting from a total station, stamped with its block's tick.
FixOutcome handle_total_station(GpsFixState& state, GridPosition position, platform::Tick tick,
                                const FixContext& context);

}  // namespace zel

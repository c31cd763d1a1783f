#pragma once

// The GPS fix of the program state: what the last sentence gave, the previous accepted fix that
// distance and speed are measured from, the map origin, and what the offset placement and the
// saved positions keep during a run. Written only on the window thread.

#include <optional>

#include "gps/fix/fix_indicator.h"
#include "gps/fix/saved_positions.h"
#include "gps/fix/sensor_position.h"
#include "gps/fix/walk_simulation.h"
#include "platform/clock/clock.h"

namespace zel {

// No DOP since the run started: no DOP warning before the first value arrives.
inline constexpr float kNoDop = -2.0f;

struct GpsFix {
    bool valid = false;
    int satellites = 0;
    int quality = 0;     // as the warning mask judges it: POS mode digits count one higher
    float dop = kNoDop;
    MapPosition antenna;  // x easting, y northing, in map units
    int zone = 0;
    double time = 0.0;    // seconds of the day
    float speed = 0.0f;   // map units per second

    MapPosition previous;            // the last accepted fix
    double previous_time = 0.0;
    platform::Tick previous_tick = 0;  // total-station positions are timed by their tick
    bool first_fix_received = false;   // a previous fix exists in this run
    MapPosition origin;                // the run's first fix: the map is centred on it

    MapPosition idle;        // the antenna while not Logging: where the track history starts
    bool idle_known = false;
};

struct GpsFixState {
    GpsFix current;

    OffsetMode offset_mode = OffsetMode::None;
    OffsetState offset_state = OffsetState::Start;
    TrackHistory history;
    std::optional<Heading> heading;  // the last direction of travel; kept while standing still

    IndicatorToggle fix_indicator;
    IndicatorToggle total_station_indicator;
    SavedPositions saved;
    WalkSimulation walk;  // walk-simulation builds only; goes on from run to run
};

// A logging run starts: a new track, no DOP yet, the offset mode from the Y offset.
void start_fix_run(GpsFixState& state, float y_offset);
// Logging begins: the track history and the offset placement start again.
void begin_fix_logging(GpsFixState& state);
// The run ends: the next run's first fix starts a new track, and the saved positions go.
void end_fix_run(GpsFixState& state);

}  // namespace zel

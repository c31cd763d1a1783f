#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/records/header_records.h"
#include "platform/clock/clock.h"

// Positions of readings from the fixes recorded around them: each recorded fix gives the antenna
// position, the sensor positions follow from the antenna and sensor offsets as the live fix
// handling places them, and a reading's position is interpolated linearly in tick between the
// fix before and the fix after it. Streaming: a reading is settled once the fix after it arrives
// or its fix before grows too old, so memory holds only the readings of the last fix interval.
namespace zel {

// One recorded fix, read from an accepted GPS sentence with the header's sentence type and units.
struct RecordedFix {
    platform::Tick tick = 0;
    // A grid position (a local grid's or a total station's) has easting and northing only: its
    // zone is not known, so it has no latitude and longitude and its zone is 0.
    bool grid = false;
    double latitude = 0.0;  // degrees, south and west negative
    double longitude = 0.0;
    int zone = 0;
    double easting = 0.0;  // metres, in its own zone
    double northing = 0.0;
    std::optional<int> quality;  // as the warning mask judges it: a POS mode counts one higher
    std::optional<int> satellites;
    std::optional<double> hdop;  // the dilution of precision the sentence carries (HDOP for GGA)
    std::optional<double> utc_seconds;  // seconds of the day, where the sentence carries it
};

// A usable fix from a sentence, or nothing (not a fix sentence, no valid position). Only the
// sentences the logger took as fixes (the "new position" flag) should be given to the placer: the
// others it recorded without using them.
std::optional<RecordedFix> read_recorded_fix(std::string_view sentence, platform::Tick tick,
                                             const HeaderValues& header);

struct PlacerSettings {
    double max_fix_age_s = 5.0;
    double x_offset = 0.0;  // the header's GPS offsets, in the file's units
    double y_offset = 0.0;
    int units = 0;          // the file's units: 0 metres, 1 feet, 2 US survey feet
    std::vector<double> sensor_cross_offsets{0.0};  // per sensor, in the file's units
};

struct Placement {
    int sensor = 0;
    bool placed = false;    // false: no fix within the maximum age on one side
    int zone = 0;           // the layer zone (the first fix's) in which easting and northing lie; 0 for a grid
    bool southern = false;  // the layer zone's hemisphere: its northings carry the false northing
    double easting = 0.0;   // metres
    double northing = 0.0;
    bool geographic = false;  // latitude and longitude hold the place (not so for a grid)
    double latitude = 0.0;
    double longitude = 0.0;
    std::optional<RecordedFix> fix;  // the nearer of the two fixes (quality, HDOP, satellites)
    double fix_age_s = 0.0;          // tick distance to that fix
    std::optional<double> utc_seconds;  // interpolated from the fixes' times where both carry one
};

class ReadingPlacer {
public:
    using Settled = std::function<void(std::uint64_t ticket, const Placement& placement)>;
    ReadingPlacer(PlacerSettings settings, Settled settled);

    // A fix further from the last one taken than a receiver can move is passed over, as the live
    // fix handling discards it, and so is one older in tick than the last.
    void add_fix(const RecordedFix& fix);
    // A reading at tick for one sensor; its placement comes through `settled` (in ticket order).
    // Tickets count from 0 in the order readings are added; a sensor the settings lack is never placed.
    std::uint64_t add_reading(platform::Tick tick, int sensor);
    // A gap in the recording (a pause, a connection break, a new line): no interpolation across it,
    // and the sensors' track history starts again as when Logging resumes.
    void break_track();
    // Settles every reading still waiting (the file ended).
    void finish();

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

}  // namespace zel

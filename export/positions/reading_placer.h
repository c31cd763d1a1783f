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
    double latitude = 0.0;  // degrees, south and west negative
    double longitude = 0.0;
    int zone = 0;
    double easting = 0.0;  // metres, in its own zone
    double northing = 0.0;
    std::optional<int> quality;
    std::optional<int> satellites;
    std::optional<double> hdop;
    std::optional<double> utc_seconds;  // seconds of the day, where the sentence carries it
};

// A usable fix from a sentence, or nothing (not a fix sentence, no valid position).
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
    bool placed = false;   // false: no fix within the maximum age on one side
    int zone = 0;          // the layer zone (the first fix's) in which easting and northing lie
    double easting = 0.0;  // metres
    double northing = 0.0;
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

    void add_fix(const RecordedFix& fix);
    // A reading at tick for one sensor; its placement comes through `settled` (in ticket order).
    std::uint64_t add_reading(platform::Tick tick, int sensor);
    // A gap in the recording (a pause, a connection break, a new line): no interpolation across it.
    void break_track();
    // Settles every reading still waiting (the file ended).
    void finish();

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

}  // namespace zel

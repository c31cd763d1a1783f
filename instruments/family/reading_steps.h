#pragma once

// What every family's reading handler does alike once it has decided to record a reading: count
// it towards the beep, advance the station, step the profile; and the field texts they share.

#include <optional>
#include <string>

#include "core/run/view_mode.h"
#include "platform/clock/clock.h"

namespace zel {

struct ProgramState;

enum class Beeps { No, Counted };
// Whether this reading lies beyond the last one: a Ferex probe's reading does only when the
// probe already reported in the current cycle. An EM-family station of several readings moves on
// with its last one; the readings before it are Pending and leave the station as it is.
enum class StationAdvance { Step, Hold, Pending };

// What a recorded reading asks of the display.
struct StationStep {
    std::string station_text;  // "%-11.2f" of the new current station
    bool scroll_step = false;  // in the profile view the profile moves on by one step
    bool beep = false;         // the stop-sound message beep
};

// After a reading was written: the beep count (families that beep, with audio on), the station
// (a line's first reading lies one increment beyond its start) and the profile's step.
StationStep step_after_record(ProgramState& program, ViewMode view, Beeps beeps,
                              StationAdvance advance = StationAdvance::Step);

// Whether the battery field is due now; taking it restarts the three minutes.
bool take_battery_refresh(ProgramState& program);

// "%-11.2f" and "%10.3f", with a point whatever the locale.
std::string station_field_text(double station);
std::string reading_field_text(float reading);
// "%-8.2f": the values of the EM conductivity meters, the EM38-MK2 among them.
std::string em_value_text(float value);

// The battery field is refreshed at most every three minutes: the query is slow on handhelds.
inline constexpr platform::Tick kBatteryRefreshMs = 180000;
constexpr bool battery_refresh_due(platform::Tick now, platform::Tick last_refresh) {
    return now - last_refresh > kBatteryRefreshMs;
}

}  // namespace zel

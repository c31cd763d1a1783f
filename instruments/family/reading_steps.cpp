/*
 * Does the bookkeeping every handler shares after recording. step_after_record changes the beep
 * counter, station flag and current station in the program, then returns the texts and flags the
 * drawer needs. take_battery_refresh rations the battery query by the program clock.
 */
#include "instruments/family/reading_steps.h"

#include "core/fields/printf_text.h"
#include "core/program_state.h"
#include "core/records/record_fields.h"

namespace zel {

namespace {

// Counts one recorded reading towards the next beep. ">=" rather than "==": a counter left above
// a smaller interval (Auto paused at 7, resumed in Wheel with 5) would otherwise never beep again.
bool count_towards_beep(RunCounters& counters) {
    ++counters.beep_counter;
    if (counters.beep_counter < counters.beep_interval) return false;
    counters.beep_counter = 0;
    return true;
}

}  // namespace

StationStep step_after_record(ProgramState& program, ViewMode view, Beeps beeps, StationAdvance advance) {
    StationStep step;
    RunCounters& counters = program.counters;
    // Only Counted families with audio setting 1 count; otherwise the counter stays where it is.
    if (beeps == Beeps::Counted && program.settings.audio == 1) step.beep = count_towards_beep(counters);
    // A Step reading moves the station only once one has started it: from 10 with increment 0.5,
    // the first records at 10 and the next at 10.5. Hold starts the station without moving it;
    // Pending does neither.
    if (counters.station_started && advance == StationAdvance::Step)
        program.derived.current_station += program.derived.station_increment;
    if (advance != StationAdvance::Pending) counters.station_started = true;
    step.station_text = station_field_text(program.derived.current_station);
    step.scroll_step = view == ViewMode::Profile;
    return step;
}

bool take_battery_refresh(ProgramState& program) {
    const platform::Tick now = program.clock.tick();
    if (!battery_refresh_due(now, program.counters.last_battery_refresh)) return false;
    program.counters.last_battery_refresh = now;
    return true;
}

std::string station_field_text(double station) {
    std::string text = record_fields::fixed(station, 0, 2);
    // Pads to the eleven columns of "%-11.2f"; a longer text stays whole, so 12.5 gives "12.50"
    // and six blanks.
    if (text.size() < 11) text.append(11 - text.size(), ' ');
    return text;
}

std::string reading_field_text(float reading) { return record_fields::fixed(reading, 10, 3); }

std::string em_value_text(float value) { return printf_text("%-8.2f", static_cast<double>(value)); }

}  // namespace zel

/*
 * Turns one good Ferex frame into what the logging window shows, and while Logging records it and
 * moves the station on once per cycle of probes. The seen flags in FerexState mark which probes
 * have reported in the current cycle. A probe already seen ends the cycle, steps the station and
 * sets new_cycle, which the next profile row consumes to scroll the picture.
 */
#include "instruments/ferex/ferex_reading.h"

#include <utility>

#include "core/program_state.h"
#include "core/records/reading_records.h"
#include "core/records/record_fields.h"
#include "instruments/family/reading_steps.h"
#include "instruments/ferex/ferex_frame.h"
#include "instruments/grad601/row_conversion.h"

namespace zel {

namespace {

constexpr int kBarRepaintEvery = 20;

// A probe that reports again ends the cycle: the reading lies one station on, and the profile
// moves on before the next segment is drawn.
void record_in_cycle(ProgramState& program, std::span<const std::uint8_t> frame, double reading,
                     platform::Tick frame_tick, ViewMode view, FerexShown& shown) {
    FerexState& ferex = program.ferex;
    const auto index = static_cast<std::size_t>(shown.probe - 1);
    record_reading(program, ferex_reading_record(shown.probe, frame, reading, frame_tick));

    // For example, probes 1, 2, 3 and then 1 again: the fourth frame finds seen[0] set, so the
    // station steps and all flags clear before seen[0] is set anew.
    const bool again = ferex.seen[index];
    const StationStep step =
        step_after_record(program, view, Beeps::No, again ? StationAdvance::Step : StationAdvance::Hold);
    shown.station_text = step.station_text;

    if (again) {
        ferex.new_cycle = true;
        ferex.seen.fill(false);
    }
    ferex.seen[index] = true;
    if (step.scroll_step) {
        shown.profile_row = row_of(reading, {program.settings.profile_max, program.derived.group1.profile_factor});
        // std::exchange reads and clears new_cycle in one step, so only the first profile row
        // drawn after a cycle ends moves the profile.
        shown.scroll = std::exchange(ferex.new_cycle, false) ? ProfileScroll::Move : ProfileScroll::Stay;
    }
}

}  // namespace

FerexShown handle_ferex_frame(ProgramState& program, std::span<const std::uint8_t> frame, platform::Tick frame_tick,
                              ViewMode view) {
    FerexShown shown;
    // An empty span returns the defaults before frame[0] is read.
    if (frame.empty()) return shown;
    FerexState& ferex = program.ferex;
    const double reading = ferex_reading(frame);
    shown.probe = ferex_probe(frame[0]);
    ferex.present[static_cast<std::size_t>(shown.probe - 1)] = true;
    shown.bar_row = row_of(reading, {program.settings.profile_max, program.derived.group1.bar_factor});

    if (program.run_status.state == RunState::Logging)
        record_in_cycle(program, frame, reading, frame_tick, view, shown);

    shown.reading_text = ferex_reading_text(reading);
    if (++ferex.bar_refresh >= kBarRepaintEvery) {
        ferex.bar_refresh = 0;
        shown.repaint_bars = true;
    }
    shown.refresh_battery = take_battery_refresh(program);
    return shown;
}

std::string ferex_reading_text(double reading) {
    return record_fields::fixed(reading, 11, 3);
}

}  // namespace zel

/*
 * Handles one EM61 frame according to the program's EM61 phase. While Nulling, the decoded
 * channels feed the nulling step and only its count is reported. While Measuring, the frame is
 * decoded, possibly recorded, and formatted for display. Normalising leaves the result in
 * Phase::Nothing, so nothing is drawn.
 */
#include "instruments/em61/em61_reading.h"

#include <cstdio>

#include "core/program_state.h"
#include "core/records/reading_records.h"
#include "instruments/em61/em61_frame.h"

namespace zel {

namespace {

std::array<float, 2> offsets_of(const ProgramState& program) {
    return {program.em61.offsets[0], program.em61.offsets[1]};
}

// Decodes with the current offsets, and builds bar and profile rows from the two channels (the two
// extra slots are zero). When em61_decide_record accepts the frame's kind, it writes the first 15
// characters with the current clock tick and advances the station.
void measure(ProgramState& program, std::string_view frame, ViewMode view, Em61Shown& shown) {
    shown.phase = Em61Shown::Phase::Measuring;
    const Em61Reading reading = decode_em61(frame, program.settings.sensors, offsets_of(program));
    shown.rows = em61_channel_rows(program, {reading.channels[0], reading.channels[1], 0.0f, 0.0f});

    // An empty frame is passed as kind '\0'.
    if (em61_decide_record(program, frame.empty() ? '\0' : frame.front())) {
        record_reading(program, em61_reading_record(frame.substr(0, 15), program.clock.tick()));
        shown.recorded = step_after_record(program, view, Beeps::No);
    }
    const bool logging = program.run_status.state == RunState::Logging;
    const bool manual = em61_manual_survey(program);
    // The "M" marker is hidden only when logging in a manual survey; in every other case a marked
    // frame shows it.
    shown.marker = reading.marked && !(logging && manual) ? 'M' : ' ';
    char battery[32];
    // Battery in tenths becomes volts: 124 gives "B:12.40V".
    std::snprintf(battery, sizeof battery, "B:%5.2fV", reading.battery_tenths / 10.0);
    shown.battery_text = battery;
    for (std::size_t i = 0; i < 2; ++i) shown.reading_texts[i] = em61_value_text(reading.channels[i]);
    shown.gain_text = std::string("Gain: ") + reading.range;
    shown.refresh_battery = take_battery_refresh(program);
}

}  // namespace

Em61Shown handle_em61_frame(ProgramState& program, std::string_view frame, ViewMode view) {
    Em61Shown shown;
    switch (program.em61.phase) {
    case InstrumentPhase::Nulling: {
        const Em61Reading reading = decode_em61(frame, program.settings.sensors, offsets_of(program));
        // The nulling step takes four values; for the EM61 the last two are zero.
        em61_nulling_step(program, {reading.channels[0], reading.channels[1], 0.0f, 0.0f});
        shown.phase = Em61Shown::Phase::Nulling;
        shown.nulling_count = program.em61.nulling.count();
        break;
    }
    case InstrumentPhase::Measuring: measure(program, frame, view, shown); break;
    case InstrumentPhase::Normalising: break;
    }
    return shown;
}

}  // namespace zel

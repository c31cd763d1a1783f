#include "instruments/em61/em61_reading.h"

#include <cstdio>

#include "core/program_state.h"
#include "core/records/reading_records.h"
#include "instruments/em61/em61_frame.h"
#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/em61mk2/em61mk2_frame_rules.h"
#include "instruments/em61mk2/em61mk2_reading.h"
#include "instruments/grad601/row_conversion.h"

namespace zel {

namespace {

std::array<float, 2> offsets_of(const ProgramState& program) {
    return {program.em61.offsets[0], program.em61.offsets[1]};
}

bool manual_survey(const ProgramState& program) {
    return program.settings.survey_mode == static_cast<int>(SurveyMode::Manual);
}

void measure(ProgramState& program, std::string_view frame, ViewMode view, Em61Shown& shown) {
    shown.phase = Em61Shown::Phase::Measuring;
    const Em61Reading reading = decode_em61(frame, program.settings.sensors, offsets_of(program));
    const Em61Mk2Values drawn = em61mk2_profile_values({reading.channels[0], reading.channels[1], 0.0f, 0.0f},
                                                       program.settings.profile_amplitude == 1);
    const float maximum = program.settings.profile_max;
    const ChannelGroupScale& scale = program.derived.group1;
    for (std::size_t i = 0; i < 2; ++i) {
        shown.profile_rows[i] = row_of(drawn[i], {maximum, scale.profile_factor});
        shown.bar_rows[i] = row_of(drawn[i], {maximum, scale.bar_factor});
    }

    const bool manual = manual_survey(program);
    const char kind = frame.empty() ? '\0' : frame.front();
    const Em61Mk2Decision decision = em61mk2_record_decision(kind, manual, program.em61.previous_decision);
    program.em61.previous_decision = decision;
    const bool logging = program.run_status.state == RunState::Logging;
    if (logging && decision == Em61Mk2Decision::Recorded) {
        if (program.records.write(em61_reading_record(frame.substr(0, 15), program.clock.tick())))
            ++program.counters.reading_counter;
        shown.recorded = step_after_record(program, view, Beeps::No);
    }
    shown.marker = reading.marked && !(logging && manual) ? 'M' : ' ';
    char battery[32];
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

/*
 * Turns one G823 sentence into what the status line, profile and bars show, and while Logging
 * records it and advances the station. The profile and bar rows come from g823_rows, using the
 * channel group's profile and bar factors over the same maximum.
 */
#include "instruments/g823/g823_reading.h"

#include <utility>

#include "core/program_state.h"
#include "core/records/record_fields.h"
#include "instruments/family/reading_steps.h"

namespace zel {

namespace {

std::string signal_text(int signal) {
    return record_fields::integer(signal, 4);
}

}  // namespace

G823Rows g823_rows(const G823Readings& readings, RowScale profile, RowScale bar) {
    G823Rows rows;
    // Only the decoded sensor count is filled, so with a count of 0 every row stays 0.
    for (int k = 0; k < readings.sensors; ++k) {
        const auto sensor = static_cast<std::size_t>(k);
        rows.profile[sensor] = row_of(readings.values[sensor], profile);
        rows.bar[sensor] = row_of(readings.values[sensor], bar);
    }
    return rows;
}

G823Shown handle_g823_reading(ProgramState& app, std::string_view sentence, platform::Tick start_tick, ViewMode view) {
    G823Shown shown;
    shown.readings = decode_g823_sentence(sentence, app.settings.sensors);
    const float maximum = app.settings.profile_max;
    shown.rows = g823_rows(shown.readings, {maximum, app.derived.group1.profile_factor},
                           {maximum, app.derived.group1.bar_factor});

    // Outside Logging nothing is recorded and station_text stays empty, so draw leaves the station
    // field alone.
    if (app.run_status.state == RunState::Logging) {
        record_reading_sentence(app, sentence, start_tick);
        StationStep step = step_after_record(app, view, Beeps::No);
        shown.station_text = std::move(step.station_text);
        shown.scroll_step = step.scroll_step;
    }
    // The reader took the mark off the countdown when it marked the sentence.
    shown.marker = !sentence.empty() && sentence.front() == kG823Marked ? kG823Marked : ' ';

    for (int k = 0; k < shown.readings.sensors; ++k) {
        const auto sensor = static_cast<std::size_t>(k);
        // Texts are made only for the sensors in use, and the others stay empty strings.
        shown.value_texts[sensor] = reading_field_text(shown.readings.values[sensor]);
        shown.signal_texts[sensor] = signal_text(shown.readings.signals[sensor]);
    }
    shown.refresh_battery = take_battery_refresh(app);
    return shown;
}

}  // namespace zel

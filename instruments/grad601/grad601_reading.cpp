/*
 * Turns one "$PBAR" sentence into what the logging window shows. parse_pbar reads the one or two
 * numeric fields, grad601_rows turns each value into a profile row and a bar row, and
 * handle_grad601_reading gathers these with the field texts, the background and the battery flag.
 * While Logging it also records the sentence and takes the station step through record_reading.
 * The record decoder and the profile rebuild call the same parse_pbar and grad601_rows.
 */
#include "instruments/grad601/grad601_reading.h"

#include <utility>

#include "core/fields/sentence_field.h"
#include "core/program_state.h"
#include "instruments/family/reading_steps.h"

namespace zel {

namespace {

// The Logging-only half of a reading: record, beep, station.
void record_reading(ProgramState& app, std::string_view sentence, platform::Tick start_tick, ViewMode view,
                    Grad601Shown& shown) {
    record_reading_sentence(app, sentence, start_tick);
    // The station step is taken only after the sentence is recorded; it supplies the beep, the
    // station text and whether the profile scrolls.
    StationStep step = step_after_record(app, view, Beeps::Counted);
    shown.beep = step.beep;
    shown.station_text = std::move(step.station_text);
    shown.scroll_step = step.scroll_step;
}

}  // namespace

// Any setting other than 2, including 0 or anything above 2, reads as one sensor.
int grad601_sensors(int sensor_setting) { return sensor_setting == 2 ? 2 : 1; }

Grad601Readings parse_pbar(std::string_view sentence, int sensor_setting) {
    Grad601Readings readings;
    readings.sensors = grad601_sensors(sensor_setting);
    for (int sensor = 0; sensor < readings.sensors; ++sensor) {
        // Field index sensor + 1 skips the "$PBAR" field, so sensor 0 reads field 1 and sensor 1
        // field 2.
        const NumericField field = numeric_field(sentence, sensor + 1);
        readings.values[static_cast<std::size_t>(sensor)] = field.value;
        readings.numbers[static_cast<std::size_t>(sensor)] = field.number;
    }
    return readings;
}

Grad601Rows grad601_rows(const Grad601Readings& readings, RowScale profile, RowScale bar) {
    Grad601Rows rows;
    // Only sensors in use are converted, so with one sensor the second profile and bar rows stay
    // 0.
    for (int sensor = 0; sensor < readings.sensors; ++sensor) {
        rows.profile[sensor] = row_of(readings.values[sensor], profile);
        rows.bar[sensor] = row_of(readings.values[sensor], bar);
    }
    return rows;
}

Grad601Shown handle_grad601_reading(ProgramState& app, std::string_view sentence, platform::Tick start_tick,
                                    ViewMode view) {
    Grad601Shown shown;
    shown.readings = parse_pbar(sentence, app.settings.sensors);
    const float maximum = app.settings.profile_max;
    shown.rows = grad601_rows(shown.readings, {maximum, app.derived.group1.profile_factor},
                              {maximum, app.derived.group1.bar_factor});

    // Only Logging records and steps the station; in any other state the reading is still
    // converted and shown on light grey.
    const bool logging = app.run_status.state == RunState::Logging;
    if (logging) record_reading(app, sentence, start_tick, view, shown);

    shown.background = logging ? ValueBackground::Green : ValueBackground::LightGrey;
    // With one sensor reading2_text stays empty, and the drawer leaves reading 2 blank.
    if (shown.readings.sensors == 2) shown.reading2_text = reading_field_text(shown.readings.values[1]);
    shown.reading1_text = reading_field_text(shown.readings.values[0]);

    // The battery field is redrawn only when take_battery_refresh reports it due.
    shown.refresh_battery = take_battery_refresh(app);
    return shown;
}

}  // namespace zel

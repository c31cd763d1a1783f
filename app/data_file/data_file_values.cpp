/*
 * Gathers what the header block and a line block hold. run_facts reads the live program state
 * once. header_values and line_block_values then copy settings, derived values and those facts
 * into value structs without formatting them. Callers can build the facts once and pass the same
 * facts to both functions.
 */
#include "app/data_file/data_file_values.h"

#include "core/catalogue/catalogue.h"
#include "core/program_state.h"
#include "core/run/em61_offsets.h"

namespace zel {

RunFacts run_facts(const ProgramState& program) {
    // The EM61-MK2 output flag becomes 1 only after an "OK" answer. The channel offsets are
    // whatever channel_offsets finds in the program now.
    return {program.screen.orientation, program.storage, program.em61.answered_ok ? 1 : 0, channel_offsets(program),
            program.em38mk2.previous_factors};
}

HeaderValues header_values(const BuildConfig& build, const Settings& s, const DerivedSettings& derived,
                           const RunFacts& facts, std::string_view base_name) {
    HeaderValues v;
    v.type = build.type;
    v.em61mk2_variant = build.em61mk2_variant;
    v.minelab_f3 = is_minelab_f3(build, s.em61mk2_type);
    v.em61mk2_type = s.em61mk2_type;
    // A build without a header tag or version digits gets empty text here, not a missing value.
    v.header_tag = header_tag(build, s.em61mk2_type).value_or("");
    v.version_digits = header_version_digits(build).value_or("");

    v.gps_enabled = s.gps_enabled == 1;
    v.units = s.units;
    // The working survey mode: a run may have changed it from the stored one.
    v.survey_mode = static_cast<SurveyMode>(derived.working_survey_mode);
    // One setting holds the sensor count (GRAD601, G823) or the sensor size (the others).
    v.sensor_count = s.sensors;
    v.sensor_size = s.sensors;
    v.dipole_mode = s.dipole_mode;
    v.em_mode = s.em_mode;
    v.em31_type = s.em31_type;
    v.em38mk2_type = s.em38mk2_type;
    v.orientation = facts.orientation;

    v.base_name = base_name;
    v.reading_interval_s = s.reading_interval;
    // Station increments are indexed by survey mode: index 1 is Wheel and index 2 is Manual.
    v.wheel_increment = s.station_increment[1];
    v.manual_increment = s.station_increment[2];
    v.samples_per_reading = s.manual_samples;

    v.gps_x_offset = s.gps_x_offset;
    v.gps_y_offset = s.gps_y_offset;
    v.storage_location = static_cast<int>(facts.storage);
    v.gps_sentence_type = s.gps_sentence_type;
    v.rts_pgga_units = s.rts_pgga_units;
    v.rts_trimble_units = s.rts_trimble_units;
    v.max_gps_display = s.max_gps_display;
    v.instrument_enabled = s.instrument_enabled == 1;
    v.f3_decimation = s.f3_decimation;
    v.em61mk2_output_flag = facts.em61mk2_output_flag;

    // The header's array size sets how many G823 sensor offsets are copied.
    for (std::size_t sensor = 0; sensor < v.g823_sensor_offsets.size(); ++sensor)
        v.g823_sensor_offsets[sensor] = s.g823_sensor_offset[sensor];
    // The header keeps only the current value of each channel offset, while the line block keeps
    // the whole offset.
    for (const ChannelOffset& offset : facts.channel_offsets) v.channel_offsets.push_back(offset.current);
    v.em38mk2_calibration = em38mk2_calibration_pairs(s.em38mk2_calibration, facts.em38mk2_previous_factors);
    return v;
}

LineBlockValues line_block_values(const Settings& s, const DerivedSettings& derived, const RunFacts& facts) {
    LineBlockValues v;
    v.line_name = s.line_name;
    v.start_station = s.start_station;
    v.direction = s.direction;
    // The increment in force: its sign flips on alternate lines.
    v.station_increment = derived.station_increment;
    v.channel_offsets = facts.channel_offsets;
    return v;
}

}  // namespace zel

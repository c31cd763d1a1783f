/*
 * Handles one frame on the window thread. While a calibration is active, the frame only drives its
 * steps and may save new factors and append the O records. Otherwise the frame is decoded with the
 * current factors and a record decision is taken. Manual readings accumulate samples in
 * program.em38mk2 until count_em_sample reports the last one. A decision of 1 while Logging places
 * the station and records the 14 bytes with the placed kind. em38mk2_output thins the output line
 * outside Logging through a counter kept in the same state.
 */
#include "instruments/em38mk2/em38mk2_reading.h"

#include <cmath>

#include "core/catalogue/run_machinery.h"
#include "core/program_state.h"
#include "core/records/header_records.h"
#include "core/records/reading_records.h"
#include "core/run/decimation.h"
#include "instruments/em38mk2/em38mk2_output.h"

namespace zel {

namespace {

constexpr int kManual = 2;
constexpr std::size_t kKindByte = 0;
constexpr std::size_t kRawValues = 6;
constexpr std::size_t kFirstRawByte = 2;

// One sample of a Manual reading: its first frame's kind and status bytes kept, the values and the
// raw values summed; the reading's 14 record bytes once the last sample came, the averages shown.
std::optional<Em38Mk2Frame> take_sample(ProgramState& program, std::span<const std::uint8_t> frame,
                                        Em38Mk2Decoded& decoded) {
    Em38Mk2State& s = program.em38mk2;
    // A count of 0 marks the first sample of a reading; its kind and status bytes stand for the
    // whole averaged reading.
    if (program.em.sampling.count == 0) s.first_bytes = {frame[0], frame[1]};
    s.value_sums[0] += decoded.a;
    s.value_sums[1] += decoded.b;
    s.value_sums[2] += decoded.c;
    s.value_sums[3] += decoded.d;
    for (std::size_t i = 0; i < kRawValues; ++i) s.raw_totals[i] += decoded.raw[i];
    // Until the last sample is counted, the sums carry over from call to call and nothing is
    // recorded.
    if (!count_em_sample(program)) return std::nullopt;

    // The divisor is the manual_samples setting, not a count of the calls. For example, two
    // samples with raw 0x8000 and 0x8100 total 65792, and 65792 / 2 = 32896 = 0x8080, stored as
    // bytes 0x80 0x80.
    const auto n = static_cast<float>(program.settings.manual_samples);
    Em38Mk2Frame reading{};
    reading[0] = s.first_bytes[0];
    reading[1] = s.first_bytes[1];
    for (std::size_t i = 0; i < kRawValues; ++i) {
        const auto average = static_cast<std::uint16_t>(std::trunc(static_cast<float>(s.raw_totals[i]) / n));
        reading[kFirstRawByte + 2 * i] = static_cast<std::uint8_t>(average >> 8);
        reading[kFirstRawByte + 2 * i + 1] = static_cast<std::uint8_t>(average & 0xFF);
    }
    // The shown values average the already calibrated values, while the record holds averaged raw
    // values that are decoded again later.
    decoded.a = s.value_sums[0] / n;
    decoded.b = s.value_sums[1] / n;
    decoded.c = s.value_sums[2] / n;
    decoded.d = s.value_sums[3] / n;
    // Clearing both sums here makes the next Manual reading start from zero.
    s.value_sums = {};
    s.raw_totals = {};
    return reading;
}

void calibration_frame(ProgramState& program, std::span<const std::uint8_t> frame, Em38Mk2Shown& shown) {
    Em38Mk2Factors& factors = program.settings.em38mk2_calibration;
    // The decode uses the factors held in the settings, the same array the calibration step
    // receives and that may be restored below.
    shown.decoded = decode_em38mk2_frame(frame, program.settings.em38mk2_type, factors);
    Em38Mk2Calibration calibration(program.em38mk2.calibration);
    const CalibrationStep step =
        calibration.on_frame(shown.decoded, program.clock.tick(), program.screen.orientation, factors);
    if (step.completed) {
        // The previous factors must take the saved ones before the saved ones are overwritten;
        // otherwise the O records would pair each factor with itself.
        program.em38mk2.previous_factors = program.em38mk2.saved_factors;
        // The new factors are those in force now, whatever is saved before the calibration ends.
        program.em38mk2.saved_factors = factors;
        save_settings(program);
        write_em38mk2_calibration_records(program);
    }
    // Restoring puts the saved factors back into the settings, dropping any values set during the
    // calibration.
    if (step.restore_saved) factors = program.em38mk2.saved_factors;
    shown.calibration = step;
}

}  // namespace

void write_em38mk2_calibration_records(ProgramState& program) {
    // Without an open data file no O records are written, although the factors have already been
    // saved to the settings.
    if (!program.data_file.is_open()) return;
    const auto pairs =
        em38mk2_calibration_pairs(program.settings.em38mk2_calibration, program.em38mk2.previous_factors);
    // The records are numbered 1 to 6 in the order of the pairs, each pair holding the factor and
    // the value it replaced.
    for (std::size_t k = 0; k < pairs.size(); ++k)
        program.records.write(em38mk2_calibration_record(static_cast<int>(k + 1), pairs[k][0], pairs[k][1]));
}

std::optional<std::string> em38mk2_output(ProgramState& program, const Em38Mk2Decoded& reading) {
    const Settings& s = program.settings;
    // Any value other than 1 disables output.
    if (s.output_enabled != 1) return std::nullopt;
    if (program.run_status.state != RunState::Logging) {
        // Outside Logging only every every-th reading passes: with every = 3, the counter reaches
        // 1 and 2 without output, then 3 passes and resets it. While Logging, the counter is left
        // alone. An unknown period falls back to 1.0 ms.
        const int every =
            decimation_factor_for(s.reading_interval, instrument_period_ms(InstrumentType::Em38Mk2, 0).value_or(1.0));
        if (++program.em38mk2.output_counter < every) return std::nullopt;
        program.em38mk2.output_counter = 0;
    }
    return em38mk2_output_line(reading, s.em38mk2_type, s.output_tag_data == 1);
}

Em38Mk2Shown handle_em38mk2_reading(ProgramState& program, std::span<const std::uint8_t> frame,
                                    platform::Tick data_tick, ViewMode view) {
    Em38Mk2Shown shown;
    shown.mode_text = em_mode_text(program);
    // An active calibration consumes the frame entirely, so nothing is decided, recorded or drawn
    // as a reading.
    if (Em38Mk2Calibration(program.em38mk2.calibration).active()) {
        calibration_frame(program, frame, shown);
        return shown;
    }
    const Settings& s = program.settings;
    shown.decoded = decode_em38mk2_frame(frame, s.em38mk2_type, s.em38mk2_calibration);
    shown.four_values = s.em38mk2_type == 2;
    const bool logging = program.run_status.state == RunState::Logging;
    const int decision =
        em_record_decision(program.em, shown.decoded.marker == 'M', program.derived.working_survey_mode);
    // The "M" is hidden while Logging in Manual survey mode.
    shown.marker_text = shown.decoded.marker == 'M' && !(program.derived.working_survey_mode == kManual && logging)
                            ? "M"
                            : "";
    shown.battery = s.gps_enabled != 1;

    Em38Mk2Frame reading{};
    // At most 14 bytes are copied; a shorter frame leaves the remaining bytes at zero.
    std::copy_n(frame.begin(), std::min(frame.size(), reading.size()), reading.begin());
    // Every sample but the last returns early with the sample text, before rows are built or
    // anything is recorded.
    if (program.em.manual_sampling && logging && decision == 1) {
        const std::optional<Em38Mk2Frame> averaged = take_sample(program, frame, shown.decoded);
        if (!averaged) {
            shown.sample_text = em_sample_text(program);
            return shown;
        }
        reading = *averaged;
        // The record holds the averages; decoding it gives the rows the rebuild will draw.
        shown.decoded.slots = decode_em38mk2_frame(reading, s.em38mk2_type, s.em38mk2_calibration).slots;
    }

    shown.rows = em_rows(InstrumentType::Em38Mk2, shown.decoded.slots, em_row_scales(program));
    for (std::size_t i = 0; i < kEmSlots; ++i) shown.present[i] = shown.decoded.slots[i].valid;
    if (logging && decision == 1) {
        // The frame's kind byte goes in, and the kind chosen by place_em_reading overwrites byte 0
        // before the record is written.
        const EmStationReading placed = place_em_reading(program, view, static_cast<char>(reading[kKindByte]));
        reading[kKindByte] = static_cast<std::uint8_t>(placed.kind);
        record_reading(program, em38mk2_reading_record(reading, data_tick));
        shown.recorded = placed.recorded;
    }
    return shown;
}

}  // namespace zel

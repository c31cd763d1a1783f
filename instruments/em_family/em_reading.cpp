/*
 * Turns one EM-family frame into what the logging window shows and, while Logging, into a reading
 * record. handle_em_reading decodes the frame and asks em_record_decision whether it is recorded.
 * In a Manual reading with sampling on, take_sample adds the frame to the sums until the last
 * sample; the averages are then written back into the sentence and decoded again, so the rows
 * drawn match the record stored. place_em_reading gives the record its kind before record_reading
 * stores it, and set_readings fills each type's reading texts. The sampling sums, the previous
 * decision and the station's reading count all live in program.em and carry over from frame to
 * frame.
 */
#include "instruments/em_family/em_reading.h"

#include <cmath>

#include "core/program_state.h"
#include "core/fields/printf_text.h"
#include "core/records/reading_records.h"
#include "instruments/em_family/em_steps.h"

namespace zel {

namespace {

constexpr int kManual = 2;
// Where each five-character value starts in the sentence: columns 2 to 6 for the first and 7 to 11
// for the second.
constexpr std::size_t kFirstValueAt = 2;
constexpr std::size_t kSecondValueAt = 7;

// Types 0 to 2 and 4 send two values in a 12-character frame; the EM38 one value of its component.
bool second_value_sampled(InstrumentType type, std::size_t frame_length) {
    // A short frame carries one value, so its second sum is never added and its second field is
    // never rewritten.
    return frame_length > kEm38ShortFrameLength && type != InstrumentType::Em38;
}

// a and b average the decoded values; first and second average the raw values written back into
// the sentence.
struct Averages {
    float a = 0.0f, b = 0.0f, first = 0.0f, second = 0.0f;
};

// One sample of a Manual reading; the averages once the last sample came.
std::optional<Averages> take_sample(ProgramState& program, const EmDecoded& d, bool second_sampled) {
    // The sums build up across frames. With manual_samples 3 and raw firsts 10, 12 and 14, the
    // first two calls give nullopt and the third gives first = 36 / 3 = 12.
    EmSampling& s = program.em.sampling;
    s.sum_first += d.raw_first;
    if (second_sampled) s.sum_second += d.raw_second;
    s.sum_a += d.a;
    s.sum_b += d.b;
    if (!count_em_sample(program)) return std::nullopt;
    const auto n = static_cast<float>(program.settings.manual_samples);
    const Averages averages{s.sum_a / n, s.sum_b / n, s.sum_first / n, s.sum_second / n};
    // Clears the sums so the next reading starts from zero; count_em_sample has already cleared
    // the count.
    s = EmSampling{};
    return averages;
}

// "%+05d" of the truncated average over the five characters of a value.
void write_average(std::string& sentence, std::size_t at, float average) {
    // Truncates toward zero and keeps the sign, so 12.7 gives "+0012" and -3.9 gives "-0003". A
    // longer text such as "+123456" is cut to "+1234", which keeps the sentence's length.
    const std::string text = printf_text("%+05d", static_cast<int>(std::trunc(average)));
    sentence.replace(at, 5, text.substr(0, 5));
}

std::string dipole_word(char dipole) { return dipole == 'H' ? "Horizontal" : "Vertical"; }

// The readings each type shows; the values on the value brush.
void set_readings(EmShown& shown, const ProgramState& program, const EmDecoded& d) {
    // A reading left nullopt keeps its field as it is, while "" blanks it. The EM31 blanks reading
    // 1 when em_mode is not 0, the EM38 never touches reading 3, and types not listed set nothing
    // and show no bars.
    auto& r = shown.readings;
    auto& green = shown.on_value_brush;
    switch (program.build.type) {
    case InstrumentType::Em31:
        r[0] = program.settings.em_mode == 0 ? em_value_text(d.a) : "";
        r[1] = em_value_text(d.b);
        r[2] = dipole_word(d.dipole);
        r[3] = printf_text("G %-4d", d.range_digits);
        green[0] = green[1] = true;
        shown.bars = true;
        break;
    case InstrumentType::Em38B:
        r[0] = em_value_text(d.a);
        r[1] = em_value_text(d.b);
        r[2] = dipole_word(d.dipole);
        r[3] = printf_text("G %-4d / %-4d", d.range_digits, d.second_range);
        green[0] = green[1] = true;
        shown.bars = true;
        break;
    case InstrumentType::Em38Dd:
        r[0] = em_value_text(d.a);
        r[1] = em_value_text(d.b);
        r[2] = d.component == 1 ? "Inphase" : "Conductivity";
        r[3] = printf_text("G %-4d", d.range_digits);
        green[0] = green[1] = true;
        shown.bars = true;
        break;
    case InstrumentType::Em38: {
        // Component 2 puts the value in reading 1 and the dipole in reading 2; any other component
        // swaps them, and only the value is green.
        const bool conductivity = d.component == 2;
        r[0] = conductivity ? em_value_text(d.a) : dipole_word(d.dipole);
        r[1] = conductivity ? dipole_word(d.dipole) : em_value_text(d.b);
        r[3] = printf_text("G%-4d", d.range_digits);
        green[0] = conductivity;
        green[1] = !conductivity;
        shown.bars = true;
        break;
    }
    case InstrumentType::Em34_3:
        // The EM34-3 shows its reading and range as the EM31 does; its profile draws the slot of
        // the coils in use.
        r[0] = em_value_text(d.a);
        r[2] = dipole_word(d.dipole);
        r[3] = printf_text("G %-4d", d.range_digits);
        green[0] = true;
        break;
    default: break;
    }
}

}  // namespace

// The Manual flag follows the working survey mode, which count_em_sample keeps at Auto while a
// Manual reading's samples are still coming.
EmDecodeSettings em_decode_settings(const ProgramState& program) {
    return {program.build.type, program.derived.working_survey_mode == kManual, program.settings.em_mode,
            program.settings.em31_type, false};
}

EmShown handle_em_reading(ProgramState& program, std::string_view frame, platform::Tick data_tick, ViewMode view) {
    EmShown shown;
    EmDecoded decoded = decode_em_frame(frame, em_decode_settings(program));
    shown.mode_text = em_mode_text(program);
    const bool marked = em_frame_marked(frame);
    const bool logging = program.run_status.state == RunState::Logging;
    // Runs on every frame, Logging or not, because it updates em.previous_decision, which the next
    // marked frame depends on.
    const int decision = em_record_decision(program.em, marked, program.derived.working_survey_mode);

    // Padded with spaces to the full length, so a 7-character frame still has room for both value
    // fields.
    std::string sentence(frame.substr(0, kEmFrameLength));
    sentence.resize(kEmFrameLength, ' ');
    if (program.em.manual_sampling && logging && decision == 1) {
        const bool second = second_value_sampled(program.build.type, frame.size());
        const std::optional<Averages> averages = take_sample(program, decoded, second);
        // While samples are still coming, only the sample text is shown: no rows, no readings and
        // no record.
        if (!averages) {
            shown.sample_text = em_sample_text(program);
            return shown;
        }
        // The record holds the averaged values; decoding it gives the rows the rebuild will draw.
        write_average(sentence, kFirstValueAt, averages->first);
        if (second) write_average(sentence, kSecondValueAt, averages->second);
        // The slots come from the rewritten sentence; a and b take the averages directly instead
        // of being decoded again.
        const EmDecoded averaged = decode_em_frame(sentence, em_decode_settings(program));
        decoded.slots = averaged.slots;
        decoded.a = averages->a;
        decoded.b = averages->b;
    }

    shown.rows = em_rows(program.build.type, decoded.slots, em_row_scales(program));
    for (std::size_t i = 0; i < kEmSlots; ++i) shown.present[i] = decoded.slots[i].valid;

    if (logging && decision == 1) {
        // place_em_reading may replace the first character with a sequence kind "2" to "6";
        // otherwise the frame's own first character stays.
        const EmStationReading placed = place_em_reading(program, view, sentence[0]);
        sentence[0] = placed.kind;
        record_reading(program, em_family_reading_record(sentence, data_tick));
        shown.recorded = placed.recorded;
    }

    set_readings(shown, program, decoded);
    // Uses the setting, not the working mode, so "M" is hidden for the whole of a Manual logging
    // run, samples included.
    const bool manual_logging = program.settings.survey_mode == kManual && logging;
    shown.marker_text = decoded.marker == 'M' && !manual_logging ? "M" : "";
    return shown;
}

}  // namespace zel

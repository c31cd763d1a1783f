#include "instruments/em_family/em_reading.h"

#include <cmath>
#include <cstdio>

#include "core/program_state.h"
#include "core/records/reading_records.h"

namespace zel {

namespace {

constexpr int kAuto = 0;
constexpr int kManual = 2;
constexpr std::size_t kFirstValueAt = 2;
constexpr std::size_t kSecondValueAt = 7;
constexpr int kLastSequenceKind = 6;  // a station's 2nd to 6th readings are kinds "2" to "6"

template <class... Args>
std::string format(const char* pattern, Args... args) {
    char text[64];  // the longest: "Sample" and two ints of eleven characters
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// The mode field: the dipole mode, the EM38-DD's EM mode, or the EM34-3's coil set.
std::string mode_text(const ProgramState& program) {
    const Settings& s = program.settings;
    constexpr char kDipoleLetters[] = {'V', 'H', 'B'};
    constexpr char kEmModeLetters[] = {'B', 'I', 'C'};
    constexpr const char* kEm34Coils[] = {"M:V10", "M:V20", "M:V40", "M:H10", "M:H20", "M:H40"};
    const auto letter = [](const auto& letters, int i) {
        return i >= 0 && i < 3 ? letters[i] : '?';
    };
    switch (program.build.type) {
    case InstrumentType::Em31:
    case InstrumentType::Em38B:
    case InstrumentType::Em38: return format("Mode:%c", letter(kDipoleLetters, s.dipole_mode));
    case InstrumentType::Em38Dd: return format("Mode:%c", letter(kEmModeLetters, s.em_mode));
    case InstrumentType::Em34_3:
        if (program.derived.working_survey_mode == kManual) return format("Rdgs:%1d", s.dipole_mode + 1);
        return s.dipole_mode >= 0 && s.dipole_mode < 6 ? kEm34Coils[s.dipole_mode] : "M:?";
    default: return "";
    }
}

// As the EM61 families decide: an ordinary frame is recorded unless the working survey mode is
// Manual; of a run of marked frames in Manual only the first is.
int record_decision(EmFamilyState& em, bool marked, int working_survey_mode) {
    const bool manual = working_survey_mode == kManual;
    int d = 1;
    if (marked)
        d = manual && em.previous_decision != 0 ? -1 : 1;
    else
        d = manual ? 0 : 1;
    em.previous_decision = d;
    return d;
}

// Types 0 to 2 and 4 send two values in a 12-character frame; the EM38 one value of its component.
bool second_value_sampled(InstrumentType type, std::size_t frame_length) {
    return frame_length > kEm38ShortFrameLength && type != InstrumentType::Em38;
}

struct Averages {
    float a = 0.0f, b = 0.0f, first = 0.0f, second = 0.0f;
};

// One sample of a Manual reading; the averages once the last sample came.
std::optional<Averages> take_sample(ProgramState& program, const EmDecoded& d, bool second_sampled) {
    EmSampling& s = program.em.sampling;
    program.derived.working_survey_mode = kAuto;  // every frame of the sample counts
    ++s.count;
    s.sum_first += d.raw_first;
    if (second_sampled) s.sum_second += d.raw_second;
    s.sum_a += d.a;
    s.sum_b += d.b;
    const int samples = program.settings.manual_samples;
    if (s.count < samples) return std::nullopt;
    const auto n = static_cast<float>(samples);
    const Averages averages{s.sum_a / n, s.sum_b / n, s.sum_first / n, s.sum_second / n};
    s = EmSampling{};
    program.derived.working_survey_mode = kManual;
    return averages;
}

// "%+05d" of the truncated average over the five characters of a value.
void write_average(std::string& sentence, std::size_t at, float average) {
    const std::string text = format("%+05d", static_cast<int>(std::trunc(average)));
    sentence.replace(at, 5, text.substr(0, 5));
}

std::string dipole_word(char dipole) { return dipole == 'H' ? "Horizontal" : "Vertical"; }

std::string value_text(float value) { return format("%-8.2f", static_cast<double>(value)); }

// The readings each type shows; the values on the value brush.
void set_readings(EmShown& shown, const ProgramState& program, const EmDecoded& d) {
    auto& r = shown.readings;
    auto& green = shown.on_value_brush;
    switch (program.build.type) {
    case InstrumentType::Em31:
        r[0] = program.settings.em_mode == 0 ? value_text(d.a) : "";
        r[1] = value_text(d.b);
        r[2] = dipole_word(d.dipole);
        r[3] = format("G %-4d", d.range_digits);
        green[0] = green[1] = true;
        shown.bars = true;
        break;
    case InstrumentType::Em38B:
        r[0] = value_text(d.a);
        r[1] = value_text(d.b);
        r[2] = dipole_word(d.dipole);
        r[3] = format("G %-4d / %-4d", d.range_digits, d.second_range);
        green[0] = green[1] = true;
        shown.bars = true;
        break;
    case InstrumentType::Em38Dd:
        r[0] = value_text(d.a);
        r[1] = value_text(d.b);
        r[2] = d.component == 1 ? "Inphase" : "Conductivity";
        r[3] = format("G %-4d", d.range_digits);
        green[0] = green[1] = true;
        shown.bars = true;
        break;
    case InstrumentType::Em38: {
        const bool conductivity = d.component == 2;
        r[0] = conductivity ? value_text(d.a) : dipole_word(d.dipole);
        r[1] = conductivity ? dipole_word(d.dipole) : value_text(d.b);
        r[3] = format("G%-4d", d.range_digits);
        green[0] = conductivity;
        green[1] = !conductivity;
        shown.bars = true;
        break;
    }
    case InstrumentType::Em34_3:
        // The EM34-3 shows its reading and range as the EM31 does; its profile draws the slot of
        // the coils in use.
        r[0] = value_text(d.a);
        r[2] = dipole_word(d.dipole);
        r[3] = format("G %-4d", d.range_digits);
        green[0] = true;
        break;
    default: break;
    }
}

// Counts a recorded reading at its station: its sequence kind, and whether it completes the
// station.
struct StationCount {
    int reading = 1;  // 1 for a station's first reading, up to the readings per station
    bool completes = true;
};

StationCount count_at_station(EmFamilyState& em) {
    const int per_station = std::max(1, em.drawn.readings_per_station);
    StationCount count{++em.station_readings, false};
    if (em.station_readings >= per_station) {
        em.station_readings = 0;
        count.completes = true;
    }
    return count;
}

}  // namespace

EmDecodeSettings em_decode_settings(const ProgramState& program) {
    return {program.build.type, program.derived.working_survey_mode == kManual, program.settings.em_mode,
            program.settings.em31_type, false};
}

EmRowScales em_row_scales(const ProgramState& program) {
    const DerivedSettings& g = program.derived;
    const Settings& s = program.settings;
    return {{s.profile_max, g.group1.profile_factor},
            {s.profile_max, g.group1.bar_factor},
            {s.profile2_max, g.group2.profile_factor},
            {s.profile2_max, g.group2.bar_factor}};
}

EmShown handle_em_reading(ProgramState& program, std::string_view frame, platform::Tick data_tick, ViewMode view) {
    EmShown shown;
    EmDecoded decoded = decode_em_frame(frame, em_decode_settings(program));
    shown.mode_text = mode_text(program);
    const bool marked = em_frame_marked(frame);
    const bool logging = program.run_status.state == RunState::Logging;
    const int decision = record_decision(program.em, marked, program.derived.working_survey_mode);

    std::string sentence(frame.substr(0, kEmFrameLength));
    sentence.resize(kEmFrameLength, ' ');
    if (program.em.manual_sampling && logging && decision == 1) {
        const bool second = second_value_sampled(program.build.type, frame.size());
        const std::optional<Averages> averages = take_sample(program, decoded, second);
        if (!averages) {
            shown.sample_text =
                format("Sample %-3d of %-3d", program.em.sampling.count, program.settings.manual_samples);
            return shown;
        }
        // The record holds the averaged values; decoding it gives the rows the rebuild will draw.
        write_average(sentence, kFirstValueAt, averages->first);
        if (second) write_average(sentence, kSecondValueAt, averages->second);
        const EmDecoded averaged = decode_em_frame(sentence, em_decode_settings(program));
        decoded.slots = averaged.slots;
        decoded.a = averages->a;
        decoded.b = averages->b;
    }

    shown.rows = em_rows(program.build.type, decoded.slots, em_row_scales(program));
    for (std::size_t i = 0; i < kEmSlots; ++i) shown.present[i] = decoded.slots[i].valid;

    if (logging && decision == 1) {
        const StationCount count = count_at_station(program.em);
        if (count.reading > 1 && count.reading <= kLastSequenceKind)
            sentence[0] = static_cast<char>('0' + count.reading);
        record_reading(program, em_family_reading_record(sentence, data_tick));
        EmRecorded recorded;
        recorded.first_of_station = count.reading == 1;
        recorded.step = step_after_record(program, view, Beeps::Counted,
                                          count.completes ? StationAdvance::Step : StationAdvance::Pending);
        if (program.em.drawn.readings_per_station > 1)
            recorded.sequence_digit = format("%1d", program.em.station_readings);
        shown.recorded = recorded;
    }

    set_readings(shown, program, decoded);
    const bool manual_logging = program.settings.survey_mode == kManual && logging;
    shown.marker_text = decoded.marker == 'M' && !manual_logging ? "M" : "";
    return shown;
}

}  // namespace zel

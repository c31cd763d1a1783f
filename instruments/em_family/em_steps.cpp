/*
 * Helpers shared by the EM readings: the mode text, the record decision, counting a Manual
 * reading's samples, placing a recorded reading at its station, drawing it, and the row scales.
 * They share state in program.em (previous_decision, sampling.count, station_readings) and in
 * derived.working_survey_mode, which count_em_sample switches. A frame's decision comes first;
 * counting samples and placing the reading follow only when the decision is 1.
 */
#include "instruments/em_family/em_steps.h"

#include <algorithm>

#include "core/fields/printf_text.h"
#include "core/program_state.h"
#include "display/profile/profile_resources.h"
#include "instruments/family/reading_drawer.h"

namespace zel {

namespace {

constexpr int kAuto = 0;
constexpr int kManual = 2;
constexpr int kLastSequenceKind = 6;  // a station's 2nd to 6th readings are kinds "2" to "6"

// An index outside the letters gives '?', so dipole_mode 3 with "VHB" shows "Mode:?".
char letter_of(const char* letters, int count, int i) { return i >= 0 && i < count ? letters[i] : '?'; }

}  // namespace

std::string em_mode_text(const ProgramState& program) {
    const Settings& s = program.settings;
    constexpr const char* kEm34Coils[] = {"M:V10", "M:V20", "M:V40", "M:H10", "M:H20", "M:H40"};
    switch (program.build.type) {
    case InstrumentType::Em31:
    case InstrumentType::Em38B:
    case InstrumentType::Em38:
    case InstrumentType::Em38Mk2: return printf_text("Mode:%c", letter_of("VHB", 3, s.dipole_mode));
    case InstrumentType::Em38Dd: return printf_text("Mode:%c", letter_of("BIC", 3, s.em_mode));
    case InstrumentType::Em34_3:
        // In Manual the EM34-3 shows dipole_mode + 1, so 2 gives "Rdgs:3"; otherwise the coil set
        // by index, and "M:?" outside 0 to 5.
        if (program.derived.working_survey_mode == kManual) return printf_text("Rdgs:%1d", s.dipole_mode + 1);
        return s.dipole_mode >= 0 && s.dipole_mode < 6 ? kEm34Coils[s.dipole_mode] : "M:?";
    default: return "";
    }
}

int em_record_decision(EmFamilyState& em, bool marked, int working_survey_mode) {
    const bool manual = working_survey_mode == kManual;
    // In Manual a marked frame after an unmarked one (previous 0) gives 1, and further marked
    // frames give -1 until an unmarked frame resets the decision to 0. Outside Manual every frame
    // gives 1.
    int d = 1;
    if (marked)
        d = manual && em.previous_decision != 0 ? -1 : 1;
    else
        d = manual ? 0 : 1;
    em.previous_decision = d;
    return d;
}

bool count_em_sample(ProgramState& program) {
    EmSampling& s = program.em.sampling;
    // Auto while samples are still coming, so the unmarked frames after the mark also decide 1 and
    // are taken. With manual_samples 3 the mark and two more frames are counted; then Manual is
    // restored, and unmarked frames decide 0 again.
    program.derived.working_survey_mode = kAuto;
    ++s.count;
    if (s.count < program.settings.manual_samples) return false;
    s.count = 0;
    program.derived.working_survey_mode = kManual;
    return true;
}

std::string em_sample_text(const ProgramState& program) {
    // Called only when the reading is not yet complete, so the count shown runs from 1 to
    // manual_samples - 1.
    return printf_text("Sample %-3d of %-3d", program.em.sampling.count, program.settings.manual_samples);
}

EmStationReading place_em_reading(ProgramState& program, ViewMode view, char first_kind) {
    EmFamilyState& em = program.em;
    // A per-station setting of 0 or less acts as one reading per station.
    const int per_station = std::max(1, em.drawn.readings_per_station);
    // With 3 per station: reading 1 keeps first_kind and is first_of_station; reading 2 is '2';
    // reading 3 is '3', completes the station, resets the count and steps. Readings past 6 keep
    // first_kind.
    const int reading = ++em.station_readings;
    const bool completes = reading >= per_station;
    if (completes) em.station_readings = 0;

    EmStationReading placed{first_kind, {}};
    if (reading > 1 && reading <= kLastSequenceKind) placed.kind = static_cast<char>('0' + reading);
    placed.recorded.first_of_station = reading == 1;
    placed.recorded.step =
        step_after_record(program, view, Beeps::Counted, completes ? StationAdvance::Step : StationAdvance::Pending);
    // The digit is printed after any reset, so with 3 per station the readings show "1", "2" and
    // then "0".
    if (per_station > 1) placed.recorded.sequence_digit = printf_text("%1d", em.station_readings);
    return placed;
}

void draw_recorded_em_reading(ReadingDrawer& drawer, const EmRecorded& recorded, std::span<const int> profile_rows,
                              std::span<const bool> present) {
    const platform::Brush& grey = kSharedResources.silver;
    if (recorded.step.beep) drawer.beep();
    drawer.write(StatusField::Station, recorded.step.station_text, grey);
    if (recorded.sequence_digit)
        drawer.write(StatusField::SequenceDigit, *recorded.sequence_digit, grey, FieldFont::Normal);
    // Only a station's first reading moves the profile on; the later ones stay in the same column.
    if (recorded.step.scroll_step)
        drawer.profile_slots_step(profile_rows, present,
                                  recorded.first_of_station ? ProfileScroll::Move : ProfileScroll::Stay);
}

EmRowScales em_row_scales(const ProgramState& program) {
    const DerivedSettings& g = program.derived;
    const Settings& s = program.settings;
    // Group 1 uses profile_max and group 2 profile2_max, each with its own derived profile and bar
    // factors.
    return {{s.profile_max, g.group1.profile_factor},
            {s.profile_max, g.group1.bar_factor},
            {s.profile2_max, g.group2.profile_factor},
            {s.profile2_max, g.group2.bar_factor}};
}

}  // namespace zel

#pragma once

// What the EM family's and the EM38-MK2's reading handlers share: the mode field, the record
// decision, counting a Manual reading's samples, and a recorded reading's place at its station
// (its kind, the station's advance, the sequence digit, the profile's move).

#include <optional>
#include <span>
#include <string>

#include "core/run/view_mode.h"
#include "instruments/em_family/em_rows.h"
#include "instruments/family/reading_steps.h"

namespace zel {

struct ProgramState;
struct EmFamilyState;

// What one recorded reading asks of the station fields and the profile.
struct EmRecorded {
    StationStep step;
    std::optional<std::string> sequence_digit;  // "%1d" where a station has more than one reading
    bool first_of_station = false;              // the profile moves on only for a station's first
};

// The mode field: the dipole mode, the EM38-DD's EM mode, or the EM34-3's coil set.
std::string em_mode_text(const ProgramState& program);

// An ordinary frame is recorded unless the working survey mode is Manual; of a run of marked
// frames in Manual only the first is: 1 record, 0 or -1 not.
int em_record_decision(EmFamilyState& em, bool marked, int working_survey_mode);

// One sample of a Manual reading counted (every frame of the sample is taken: the working survey
// mode is Auto until the last); true once it was the last, with the count cleared again.
bool count_em_sample(ProgramState& program);
// "Sample n of m" for the sample just counted.
std::string em_sample_text(const ProgramState& program);

// A recorded reading's place at its station: the reading's kind ("T" for the first, "2" to "6"
// after it; `first_kind` otherwise), then the beep, the station's advance with its last reading,
// the sequence digit and whether the profile moves on.
struct EmStationReading {
    char kind;
    EmRecorded recorded;
};
EmStationReading place_em_reading(ProgramState& program, ViewMode view, char first_kind);

class ReadingDrawer;
// What a recorded reading draws: the beep, the station and its sequence digit, the profile's step
// (moving on for a station's first reading) over the slots the frame filled.
void draw_recorded_em_reading(ReadingDrawer& drawer, const EmRecorded& recorded, std::span<const int> profile_rows,
                              std::span<const bool> present);

// The groups' scales of the rows.
EmRowScales em_row_scales(const ProgramState& program);

}  // namespace zel

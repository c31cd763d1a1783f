#pragma once

// The logging window's handling of one EM38-MK2 frame: a calibration step while one runs;
// otherwise decoded with the calibration factors, decided on (recorded, taken as one sample of a
// Manual reading, or only shown), written with the station's reading kind while Logging, passed
// on to the output port, and turned into what the display shows.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/catalogue/screen_kind.h"
#include "core/run/view_mode.h"
#include "instruments/em38mk2/em38mk2_calibration.h"
#include "instruments/em38mk2/em38mk2_frame.h"
#include "instruments/em_family/em_steps.h"
#include "platform/clock/clock.h"

namespace zel {

struct ProgramState;

struct Em38Mk2Shown {
    std::string mode_text;
    Em38Mk2Decoded decoded;                   // the values shown (averaged after Manual sampling)
    std::optional<CalibrationStep> calibration;
    std::optional<std::string> sample_text;   // a Manual reading's sample: "Sample n of m" in reading 3
    std::optional<EmRecorded> recorded;
    EmRows rows;
    std::array<bool, kEmSlots> present{};
    bool four_values = false;                 // EM38-MK2 type 2: C and D in readings 3 and 4
    std::string marker_text;                  // "M" or blank
    bool battery = false;                     // the battery field is refreshed only without GPS
};

// One frame as the reader handed it over (its 14 bytes, the markers added) and its data tick.
Em38Mk2Shown handle_em38mk2_reading(ProgramState& program, std::span<const std::uint8_t> frame,
                                    platform::Tick data_tick, ViewMode view);

// Appends "O1" to "O6" with the factors and those in force before them to the open data file.
void write_em38mk2_calibration_records(ProgramState& program);

// The output line of a reading shown, when the output port is enabled: every reading while
// Logging, every factor-th otherwise (the factor of the reading interval).
std::optional<std::string> em38mk2_output(ProgramState& program, const Em38Mk2Decoded& reading);

}  // namespace zel

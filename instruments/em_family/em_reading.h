#pragma once

// The logging window's handling of one EM-family frame: decoded, decided on (recorded, taken as
// one sample of a Manual reading, or only shown), written with the station's sequence kind while
// Logging, and turned into what the display shows.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/run/view_mode.h"
#include "instruments/em_family/em_frame.h"
#include "instruments/em_family/em_rows.h"
#include "instruments/em_family/em_steps.h"
#include "platform/clock/clock.h"

namespace zel {

struct ProgramState;

struct EmShown {
    std::string mode_text;                       // the mode field beside the battery
    std::optional<std::string> sample_text;      // a Manual reading's sample: "Sample n of m" alone
    std::optional<EmRecorded> recorded;
    EmRows rows;
    std::array<bool, kEmSlots> present{};        // slots the frame filled
    std::array<std::optional<std::string>, 4> readings;  // readings 1 to 4; empty: left as it is
    std::array<bool, 4> on_value_brush{};        // green while Logging, as the values are
    bool bars = false;                           // the Q and I bars show slots 0, 1 and 2, 3
    std::string marker_text;                     // "M" or blank
};

// The decoding settings in force for this frame.
EmDecodeSettings em_decode_settings(const ProgramState& program);

// One frame as the reader handed it over (7 or 12 characters) and the tick of its arrival.
EmShown handle_em_reading(ProgramState& program, std::string_view frame, platform::Tick data_tick, ViewMode view);

}  // namespace zel

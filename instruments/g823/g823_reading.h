#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/run/view_mode.h"
#include "instruments/g823/g823_sentence.h"
#include "instruments/grad601/row_conversion.h"
#include "platform/clock/clock.h"

namespace zel {

struct ProgramState;

struct G823Rows {
    std::array<std::int32_t, kG823MaxSensors> profile{};
    std::array<std::int32_t, kG823MaxSensors> bar{};
};

// Rows of the sensors in use with the channel group's scales; the others stay 0 and are not drawn.
G823Rows g823_rows(const G823Readings& readings, RowScale profile, RowScale bar);

// What one reading asks of the display, in the order the handler draws it.
struct G823Shown {
    G823Readings readings;
    G823Rows rows;
    // Present only while Logging: the station field's new text, "%-11.2f".
    std::optional<std::string> station_text;
    bool scroll_step = false;                              // Logging in the profile view: the profile moves on one step
    char marker = ' ';                                     // "M" for a marked reading
    std::array<std::string, kG823MaxSensors> value_texts;  // "%10.3f" of each sensor in use
    std::array<std::string, kG823MaxSensors> signal_texts;  // "%4d" of each sensor in use
    bool refresh_battery = false;
};

// The logging window's handler of one G823 sentence (marker letter first, without CR LF) that
// started at start_tick. While Logging it counts and records the reading and advances the
// station; in every state it decodes the sensors for the fields and bars. The G823 never beeps.
G823Shown handle_g823_reading(ProgramState& app, std::string_view sentence, platform::Tick start_tick, ViewMode view);

}  // namespace zel

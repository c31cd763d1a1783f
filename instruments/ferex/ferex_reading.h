#pragma once

// The logging window's handling of one good Ferex frame: the probe and its reading, recorded
// while Logging with the station moved on once per cycle of the probes, and what the status
// line, the profile and the level bars show of it.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/run/view_mode.h"
#include "display/logging_screen/profile_painting.h"
#include "platform/clock/clock.h"

namespace zel {

struct ProgramState;

struct FerexShown {
    int probe = 1;             // 1..4: its reading field, profile channel and bar are those of index probe - 1
    std::string reading_text;  // "%11.3f"
    int bar_row = 0;
    // Logging: the station field's new text, "%-11.2f".
    std::optional<std::string> station_text;
    // Logging in the profile view: the probe's new profile row, drawn after the picture moved on
    // when a new cycle began.
    std::optional<int> profile_row;
    ProfileScroll scroll = ProfileScroll::Stay;
    bool repaint_bars = false;     // every 20th frame the level-bar window is painted whole
    bool refresh_battery = false;  // the battery field is due
};

// One four-byte frame as the reader handed it over, with the tick its record carries.
FerexShown handle_ferex_frame(ProgramState& program, std::span<const std::uint8_t> frame, platform::Tick frame_tick,
                              ViewMode view);

// "%11.3f" with a point whatever the locale.
std::string ferex_reading_text(double reading);

}  // namespace zel

#pragma once

// The run cannot store more positions: it stops recording with a whole data file and the
// program ends.

#include <string_view>

namespace zel {

struct AppState;

inline constexpr std::string_view kCapacityStopCaption = "STOP";
// The three lines joined with "%s\r\n%s\r\n%s".
inline constexpr std::string_view kCapacityStopText =
    "Maximum number of GPS positions reached.\r\nCurrent data file is saved.\r\nPress OK to end program.";

// Stops recording (the run timer, the Monitor state, no more map drawing), writes the GPS
// sentence and position counts as the run end does, closes the data file so nothing later can
// add to it, tells the operator and closes the main window.
void stop_at_position_capacity(AppState& app);

}  // namespace zel

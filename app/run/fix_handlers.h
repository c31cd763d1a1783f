#pragma once

// The logging window's side of the fix handling: the settings and run facts the core reads, and
// the drawing of what it asks for. The logging window's table names the entries for a GPS
// position, a GPS event, a GPS sentence and a total-station position as logging_handler::
// gps_position, gps_event, gps_sentence and alt_gps_sentence; they are defined here.

#include "gps/fix/fix_handling.h"

namespace zel {

struct AppState;

FixContext fix_context(const AppState& app);

// Draws the status texts, the indicator circles, the speed bar and the map point, and stops the
// run when the saved positions are full.
void show_fix_outcome(AppState& app, const FixOutcome& outcome);

// The handlers' work, for the window table and for callers that already hold the program state.
FixOutcome handle_gps_position(AppState& app);
void handle_gps_dop(AppState& app);
// False when no total-station position was waiting.
bool handle_total_station_position(AppState& app);

}  // namespace zel

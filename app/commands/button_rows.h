#pragma once

// The logging window's button rows: the Monitor row, the Stand By row and the lone Pause button
// share one place; the run state says which is shown, and its selected button is drawn pushed.

#include "core/run/run_state.h"
#include "display/logging_screen/logging_view.h"

namespace zel {

// Hides the other rows and shows the state's row with the selection on its first button.
void show_button_row(LoggingView& view, RunState state);

// Moves the pushed look from the selected button of the state's row to `selection`.
void select_button(LoggingView& view, RunState state, int selection);

}  // namespace zel

/*
 * Shows one of three button rows in the logging window's shared button place, chosen by the run
 * state, and draws the row's selected button pushed. row_of maps a state to its buttons, with
 * Logging getting a one-button row over the Pause button, and view.selection keeps the selected
 * index between calls.
 */
#include "app/commands/button_rows.h"

#include <span>

#include "platform/ui/controls/controls.h"

namespace zel {

namespace {

using platform::ButtonState;
using platform::Window;

// A state outside the three listed gets an empty row, so nothing is shown or pushed for it.
std::span<Window> row_of(LoggingView& view, RunState state) {
    switch (state) {
    case RunState::Monitor: return view.monitor_row;
    case RunState::StandBy: return view.standby_row;
    case RunState::Logging: return {&view.pause, 1};
    }
    return {};
}

// A row goes away released, so that it comes back with only its new selection pushed.
void hide_row(std::span<Window> row) {
    for (Window b : row) {
        platform::set_button_state(b, ButtonState::Released);
        b.hide();
    }
}

}  // namespace

void show_button_row(LoggingView& view, RunState state) {
    for (RunState other : {RunState::Monitor, RunState::StandBy, RunState::Logging}) {
        if (other != state) hide_row(row_of(view, other));
    }
    std::span<Window> row = row_of(view, state);
    for (Window b : row) b.show();
    view.selection = 0;
    if (!row.empty()) platform::set_button_state(row.front(), ButtonState::Pushed);
}

void select_button(LoggingView& view, RunState state, int selection) {
    std::span<Window> row = row_of(view, state);
    const auto in_row = [&](int i) { return i >= 0 && static_cast<std::size_t>(i) < row.size(); };
    // Reselecting the current button does nothing, and so does an index outside the row; in
    // Logging only index 0 is inside.
    if (selection == view.selection || !in_row(selection)) return;
    if (in_row(view.selection)) platform::set_button_state(row[static_cast<std::size_t>(view.selection)], ButtonState::Released);
    platform::set_button_state(row[static_cast<std::size_t>(selection)], ButtonState::Pushed);
    view.selection = selection;
}

}  // namespace zel

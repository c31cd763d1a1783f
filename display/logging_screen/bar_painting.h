#pragma once

// Drawing of the level-bar windows and the speed bar.

#include <span>

#include "display/profile/profile_grid.h"
#include "platform/gfx/painter.h"
#include "platform/ui/window_class.h"

namespace zel {

struct AppState;

enum class BarWindow {
    Bars,  // instrument types below 0
    Q,     // first channel group of the EM family: channels 0, 1, 4, 5
    I,     // second group: channels 2, 3, 6, 7
};

// The group's grid lines across the window's width; the first with the zero-line pen when zero
// lies strictly inside the group's range.
void draw_bar_grid(platform::Painter& p, const AppState& app, BarWindow window);

// One reading's rows (bar rows of the window's group, bar i first): only what changed is
// repainted, and the first reading since a rebuild clears the window first.
void update_bars(AppState& app, BarWindow window, std::span<const int> rows);
// The variant for instruments whose channels report one at a time.
void update_bar_channel(AppState& app, BarWindow window, int channel, int row);

// After a profile rebuild: the bars repaint as grid only until the next reading.
void mark_bars_not_drawn(AppState& app);

// Stores the speed (the unit system's length per second, already in the speed unit's scale as
// the speed field shows it) and draws the bar: blue up to the speed, white beyond.
void show_speed(AppState& app, float speed);
// The bar with the white part e pixels long at the right.
void draw_speed_bar(AppState& app, int empty_length);

const platform::WindowClass& bars_window_class();
const platform::WindowClass& bar_q_window_class();
const platform::WindowClass& bar_i_window_class();
const platform::WindowClass& speed_bar_window_class();

}  // namespace zel

#pragma once

// Drawing of the level-bar windows and the speed bar.

#include <span>

#include "display/profile/profile_grid.h"
#include "platform/gfx/painter.h"
#include "platform/ui/window.h"

namespace zel {

struct DisplayState;
struct ProgramState;

enum class BarWindow {
    Bars,  // instrument types below 0
    Q,     // first channel group of the EM family: channels 0, 1, 4, 5
    I,     // second group: channels 2, 3, 6, 7
};

// The group's grid lines across the window's width; the first with the zero-line pen when zero
// lies strictly inside the group's range.
void draw_bar_grid(platform::Painter& p, const ProgramState& program, const DisplayState& display, BarWindow window);

// One reading's rows (bar rows of the window's group, bar i first): only what changed is
// repainted, and the first reading since a rebuild clears the window first.
void update_bars(ProgramState& program, DisplayState& display, BarWindow window, std::span<const int> rows);
// The variant for instruments whose channels report one at a time.
void update_bar_channel(ProgramState& program, DisplayState& display, BarWindow window, int channel, int row);

// After a profile rebuild: the bars repaint as grid only until the next reading.
void mark_bars_not_drawn(DisplayState& display);

// Stores the speed (the unit system's length per second, already in the speed unit's scale as
// the speed field shows it) and draws the bar: blue up to the speed, white beyond.
void show_speed(ProgramState& program, DisplayState& display, float speed);
// The bar with the white part e pixels long at the right.
void draw_speed_bar(DisplayState& display, int empty_length);

// A repaint of a level-bar window: what the last reading drew, from the kept bars, over the grid.
void paint_bars(platform::Window w, const ProgramState& program, DisplayState& display, BarWindow window);
// The speed bar keeps nothing to repaint: the next speed draws it again.
void paint_speed_bar(platform::Window w);

}  // namespace zel

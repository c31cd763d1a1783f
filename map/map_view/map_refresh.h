#pragma once

// What the map view does when its symbols or colours change while the profile window holds
// the map or is about to show it again.

namespace zel {

struct AppState;

// Clears the drawing area and draws the grid, the external and the track points and the
// current position again with the current symbols.
void redraw_map(AppState& app);

// The grid lines again, centred on the map's drawing area, for a grid interval above 0.
void set_up_map_grid(AppState& app);

// The stored track's pixel index again, at the current scale.
void rebuild_map_track(AppState& app);

}  // namespace zel

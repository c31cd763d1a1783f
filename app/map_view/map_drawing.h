#pragma once

// The map view's picture in the profile window: its square drawing area, the transform from map
// units to world pixels, the redraw of any part of it from the grid and the two pixel indexes,
// and what a run start, a scale change and a position file do to it.

#include "core/catalogue/logging_menu.h"
#include "map/map_transform/map_transform.h"
#include "map/map_view/map_symbols.h"
#include "map/map_view/map_view_state.h"
#include "platform/gfx/painter.h"

namespace zel {

struct AppState;

// World pixels farther out than this are not drawn: a wild position (a garbled total-station
// block) would otherwise carry the view window to the edge of the int range.
inline constexpr int kPlaneLimit = 1 << 28;
inline bool on_plane(WorldPixel p) {
    return p.x > -kPlaneLimit && p.x < kPlaneLimit && p.y > -kPlaneLimit && p.y < kPlaneLimit;
}

// The side W of the drawing area (0, 0)-(W, W).
int map_side(const AppState& app);
// The drawing area as a window rectangle: W + 1 pixels square.
platform::Rect map_area(const AppState& app);
// The run's transform: its origin on the centre pixel, at the current scale.
MapTransform map_view_transform(const AppState& app);

// A run starts: the view at its start position, nothing drawn, the scale from the map width.
void start_map_run(AppState& app);
// A run ends: the next run draws afresh, and a shown position file goes.
void end_map_run(AppState& app);

// Paints `area` (window pixels) of the view from nothing: white, the grid, the file's points and
// the track's. Symbols centred just outside the area are drawn too, for what of them reaches in.
void draw_map_area(AppState& app, platform::Painter& p, const platform::Rect& area);

// The current-position cross at window pixel `at`, with a copy of the pixels it covers.
void draw_current_cross(AppState& app, platform::Painter& p, platform::Point at);

// A saved or external position's symbol centred on window pixel `at`, in its settings' size.
void draw_position_point(const AppState& app, platform::Painter& p, platform::Point at, PositionKind kind,
                         const MapResources& resources);

// The profile window's paint in the map view: the area from the indexes, and the cross where it
// was, so that a repaint loses nothing the next fix would not put back.
void paint_map(AppState& app, platform::Painter& p);

// Puts the view's centre on world pixel `at` and paints it all again.
void recentre_map(AppState& app, platform::Painter& p, WorldPixel at);

// The track's pixel index again from the saved positions at the current scale. After a change of
// scale the view follows the last position so that it stays where it was on the screen; a last
// position out of sight re-centres the view on it.
void rebuild_track_index(AppState& app);

// After a scale change, a symbol change, a position file shown or removed, or a switch to the
// map view: both indexes at the current scale and, in the map view, the whole area painted again.
void redraw_map(AppState& app);

// A loaded position file goes on the map, or the shown one comes off it.
void show_position_file(AppState& app, PositionFileKind kind, ExternalPositions positions);
void remove_position_file(AppState& app);

}  // namespace zel

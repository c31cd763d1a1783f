#pragma once

// The map's square grid. Its lines are fixed on the plane of world pixels, through the centre
// pixel of the view at the start of the run (the map origin), so scrolling and re-centring only
// change which of them are in sight.

#include <cstdint>

#include "map/map_view/map_view_state.h"
#include "platform/gfx/painter.h"

namespace zel {

// Spacing of the lines in pixels for a spacing g in map units; 0 for no grid (g <= 0), and for
// lines closer than a pixel, which would only paint the area grey.
float grid_spacing_pixels(float g, int side, std::int32_t map_width);

// The lines that cross `area` (window pixels) of the view, with the grid pen.
void draw_grid(platform::Painter& p, const platform::Rect& area, const ViewWindow& view, int centre, float spacing);

}  // namespace zel

/*
 * Draws the map grid's lines inside one area of the view window and turns a grid interval in map
 * units into a spacing in pixels. grid_spacing_pixels gives 0 when nothing should be drawn, and
 * draw_grid then returns at once. Otherwise each_line finds which line indexes fall in the area's
 * world-pixel span, first for the vertical lines and then for the horizontal ones.
 */
#include "map/map_view/map_grid.h"

#include <algorithm>
#include <cmath>

#include "display/profile/profile_resources.h"

namespace zel {

namespace {

// Window positions of the lines whose world position c + j * spacing falls in [from, to).
template <class Draw>
void each_line(int from, int to, int offset, int centre, float spacing, Draw draw) {
    // first is the smallest j with centre + j * spacing >= from; e.g. from 10, centre 50, spacing
    // 20 gives ceil(-40 / 20) = -2, the line at 10.
    const auto first = static_cast<long long>(std::ceil((from - centre) / static_cast<double>(spacing)));
    // to - 1 keeps `to` itself out: to 90 gives floor(39 / 20) = 1, the line at 70, so the line at
    // 90 belongs to the next area.
    const auto last = static_cast<long long>(std::floor((to - 1 - centre) / static_cast<double>(spacing)));
    for (long long j = first; j <= last; ++j) {
        const float world = static_cast<float>(centre) + static_cast<float>(j) * spacing;
        draw(static_cast<int>(world) - offset);
    }
}

}  // namespace

float grid_spacing_pixels(float g, int side, std::int32_t map_width) {
    if (!(g > 0.0f)) return 0.0f;
    // Uses side + 1 pixels: g 100, side 239, width 1000 gives 24 pixels; a width of 0 or less
    // counts as 1, avoiding a division by zero.
    const float spacing = g * static_cast<float>(side + 1) / static_cast<float>(std::max<std::int32_t>(map_width, 1));
    return spacing >= 1.0f && std::isfinite(spacing) ? spacing : 0.0f;
}

void draw_grid(platform::Painter& p, const platform::Rect& area, const ViewWindow& view, int centre, float spacing) {
    if (spacing <= 0.0f || area.empty()) return;
    p.set_pen(kSharedResources.grid);
    // The span is the area in world pixels; subtracting view.left brings each line back to window
    // pixels.
    each_line(view.left + area.left, view.left + area.right, view.left, centre, spacing,
              [&](int x) { p.draw_line({x, area.top}, {x, area.bottom}); });
    each_line(view.top + area.top, view.top + area.bottom, view.top, centre, spacing,
              [&](int y) { p.draw_line({area.left, y}, {area.right, y}); });
}

}  // namespace zel

#pragma once

#include <cstdint>
#include <optional>

#include "core/catalogue/screen_kind.h"

namespace zel {

// A pixel of the unbounded plane whose origin is the top-left corner of the map view at the
// start of the run.
struct WorldPixel {
    int x = 0;
    int y = 0;
    bool operator==(const WorldPixel&) const = default;
};

// Map units (easting x, northing y) to world pixels: the map origin lands on the centre pixel of
// the drawing area, and north is up.
struct MapTransform {
    double origin_x = 0.0;
    double origin_y = 0.0;
    int centre_x = 0;
    int centre_y = 0;
    double scale = 1.0;  // pixels per map unit

    // Truncated toward zero. Nothing for a position whose pixel is not a finite value inside
    // the int range, so a wild coordinate can never become an arbitrary pixel.
    std::optional<WorldPixel> to_pixel(double x, double y) const;
};

// The side W of the square drawing area inside a profile area of the given width: the window's
// frame takes 3 pixels on quarter-VGA screens and 5 on larger ones.
int map_drawing_side(int profile_width, ScreenClass screen);

// Pixels per map unit for a map width in map units (at least 1).
double map_pixels_per_unit(int drawing_side, std::int32_t map_width);

// The transform of a run: the origin on the centre pixel (W / 2, W / 2) of the drawing area.
MapTransform map_transform(int drawing_side, std::int32_t map_width, double origin_x, double origin_y);

}  // namespace zel

#pragma once

#include <optional>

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

}  // namespace zel

#pragma once

// What the map view keeps between two fixes: where the view window lies on the plane of world
// pixels, the current-position cross with the pixels under it, and the loaded position file.
// There is no stored picture of the whole map; the track and the file are redrawn from their
// pixel indexes.

#include "core/catalogue/logging_menu.h"
#include "map/map_view/track_capacity.h"
#include "map/position_files/external_positions.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

#include <cstdint>
#include <vector>

namespace zel {

// The world pixels shown: world (px, py) appears at window pixel (px - left, py - top).
struct ViewWindow {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    bool operator==(const ViewWindow&) const = default;
};

struct CurrentCross {
    platform::Point at;       // window pixel of the last cross drawn
    platform::Bitmap under;   // the C x C pixels it covers
    bool under_valid = false; // false after a redraw painted over the old picture
};

// Pixels per map unit of the map view: the map's drawing width over the map scale.
struct MapZoom {
    double pixels_per_unit = 0.0;
    double previous = 0.0;  // before the last scale change, for re-scaling what is drawn
};

// The walked track's pixels for the map, reserved once memory allows it; the positions in map
// units are the GPS fix's saved positions, reserved with the same capacity.
struct TrackArrays {
    TrackCapacity capacity;
    std::vector<std::int32_t> x_pixels;
    std::vector<std::int32_t> y_pixels;
    std::int32_t count = 0;  // entries of the map's pixel index, sorted by y

    bool allocated() const { return !x_pixels.empty(); }
    void release() { *this = TrackArrays{}; }
};

struct MapViewState {
    MapZoom zoom;
    ViewWindow view;
    bool drawn = false;  // the first fix of the run has drawn the map
    CurrentCross cross;
    ExternalPositions external;  // empty unless a position file is shown
    PositionFileKind position_file = PositionFileKind::None;  // what the map shows beside the track
    TrackArrays track;
};

}  // namespace zel

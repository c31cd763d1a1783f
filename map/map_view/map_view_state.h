#pragma once

// What the map view keeps between two fixes: where the view window lies on the plane of world
// pixels, the current-position cross with the pixels under it, and the loaded position file.
// There is no stored picture of the whole map; the track and the file are redrawn from their
// pixel indexes.

#include "map/position_files/external_positions.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/geometry.h"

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

struct MapViewState {
    ViewWindow view;
    bool drawn = false;  // the first fix of the run has drawn the map
    CurrentCross cross;
    ExternalPositions external;  // empty unless a position file is shown
};

}  // namespace zel

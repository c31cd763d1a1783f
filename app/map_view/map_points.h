#pragma once

// The map view's drawing of a new GPS position: the antenna's point and the sensor's, both in
// map units.

#include "gps/fix/sensor_position.h"

namespace zel {

struct AppState;

void draw_map_point(AppState& app, MapPosition antenna, MapPosition sensor);

}  // namespace zel

#include "map/map_view/map_points.h"

namespace zel {

// Draws nothing yet: the map view lands with the map work, and the fix handling already calls
// this wherever a new point belongs on the map.
void draw_map_point(AppState&, MapPosition, MapPosition) {}

}  // namespace zel

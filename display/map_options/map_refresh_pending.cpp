// The map view's refresh operations, until the map view itself is built: there is no map
// picture, grid or track index yet, so there is nothing to draw again. When the map view
// lands, the definitions move there and this file goes.
#include "map/map_view/map_refresh.h"

namespace zel {

void redraw_map(AppState&) {}
void set_up_map_grid(AppState&) {}
void rebuild_map_track(AppState&) {}

}  // namespace zel

#pragma once

// The speed as shown: the stored speed is in the unit system's length per second (metres, or
// feet for both feet settings) and is converted to the chosen speed unit.

#include <string>

#include "display/status_line/status_texts.h"

namespace zel {

// Speed unit setting: 0 m/s, 1 ft/s, 2 km/h, 3 mph; other values read as m/s.
// The speed in the chosen unit, held in single precision as the speed bar and the field use it.
float speed_in_unit(float speed, UnitSystem units, int speed_unit);

// "Speed:%5.2f m/s", "Speed:%5.2f ft/s", "Speed:%5.2f km/h" or "Speed:%5.2f mph" of a speed
// already in that unit.
std::string speed_field_text(float speed_in_chosen_unit, int speed_unit);

}  // namespace zel

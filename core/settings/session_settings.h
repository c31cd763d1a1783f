#pragma once

// Choices the operator makes in the GPS dialogs that the settings file does not keep: every
// program start begins from these values.

namespace zel {

struct SessionSettings {
    int quality_match = 0;           // 0 equal or above the required quality, 1 equal only
    int ascii_coordinates_type = 0;  // 0 "Lat/Lon degrees", 1 "UTM meters", 2 "UTM feet", 3 "UTM US feet"
};

}  // namespace zel

#pragma once

// Reads a fix sentence by the field layout: the values it carries, whether they make a usable
// fix, and the status texts of satellites, quality, DOP, hemispheres and coordinates as received.
//
//     $GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47
//            time   latitude  N/S longitude E/W quality satellites HDOP

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/status_line/status_fields.h"
#include "gps/nmea/sentence_type.h"

namespace zel {

struct FieldWrite {
    StatusField field;
    std::string text;  // empty: the field is only cleared
    friend bool operator==(const FieldWrite&, const FieldWrite&) = default;
};
using FieldWrites = std::vector<FieldWrite>;

// Whether a reading writes the status texts: a survey file read back needs only the values.
enum class FixTexts { Written, Skipped };

struct FixSentenceContext {
    GpsSentenceType type = kDefaultGpsSentenceType;
    FieldLayout layout = default_field_layout();
    int coordinate_display = 0;  // 0 geographic, 1 UTM m, 2 UTM ft, 3 UTM US ft
    int units = 0;               // 0 metres, 1 feet, 2 US survey feet: the map units
    int rts_pgga_units = 0;      // what a unit letter F means: 0 feet, 1 US survey feet
    bool coordinates_shown = true;  // false in portrait below the largest screen class
    bool satellites_fixed = false;  // the simulation build reads every count as 7
    FixTexts texts = FixTexts::Written;
};

enum class FixCoordinates { None, Geographic, Grid };

struct FixReading {
    bool valid = true;
    FixCoordinates coordinates = FixCoordinates::None;
    std::optional<int> satellites;  // nothing when the layout has no such entry
    std::optional<int> quality;
    std::optional<float> dop;
    double latitude = 0.0;   // degrees, south negative
    double longitude = 0.0;  // degrees, west negative
    double grid_x = 0.0;     // grid easting in map units
    double grid_y = 0.0;     // grid northing in map units
    FieldWrites writes;  // none when the texts are skipped
};

FixReading read_fix_sentence(std::string_view sentence, const FixSentenceContext& context);

}  // namespace zel

/*
 * Converts a stored speed into one of four display units and formats it for the status field.
 * Conversion and formatting both read the same unit table through speed_unit_row, so a setting
 * outside 0 to 3 falls back to m/s in both steps.
 */
#include "display/status_line/speed_units.h"

#include <array>
#include <cstdio>

namespace zel {

namespace {

struct SpeedUnit {
    const char* format;
    double from_metres;  // factor on a speed in metres per second
    double from_feet;    // factor on a speed in feet per second
};

constexpr std::array<SpeedUnit, 4> kSpeedUnits{{
    {"Speed:%5.2f m/s", 1.0, 0.3048},
    {"Speed:%5.2f ft/s", 3.28084, 1.0},
    {"Speed:%5.2f km/h", 3.6, 1.0973},
    {"Speed:%5.2f mph", 2.2369, 0.6818},
}};

// Any setting outside 0 to 3, such as -1 or 7, takes row 0 (m/s).
const SpeedUnit& speed_unit_row(int speed_unit) {
    return kSpeedUnits[speed_unit >= 0 && speed_unit < static_cast<int>(kSpeedUnits.size()) ? speed_unit : 0];
}

}  // namespace

// The stored speed is in metres or feet per second, so the factor column follows the unit system.
// For example, 2.0 ft/s shown in km/h is 2.0 × 1.0973 = 2.1946.
float speed_in_unit(float speed, UnitSystem units, int speed_unit) {
    const SpeedUnit& row = speed_unit_row(speed_unit);
    return static_cast<float>(static_cast<double>(speed) *
                              (units == UnitSystem::Metric ? row.from_metres : row.from_feet));
}

std::string speed_field_text(float speed_in_chosen_unit, int speed_unit) {
    char text[48];
    const int n =
        std::snprintf(text, sizeof text, speed_unit_row(speed_unit).format, static_cast<double>(speed_in_chosen_unit));
    // A negative snprintf result (a formatting error) gives an empty text.
    return n < 0 ? std::string{} : std::string(text);
}

}  // namespace zel

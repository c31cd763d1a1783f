#pragma once

// The coordinate texts of the status line, each in its fixed format. Degree and minute digits
// are copied from the sentence as received; only the seconds are computed.

#include <string>
#include <string_view>

namespace zel {

// "48°07'2.2800 " from the latitude field "4807.038": two degree digits, two minute digits, and
// the rest of the minutes as seconds ("%-07.4f"). The field must hold at least four characters.
std::string latitude_text(std::string_view field);
// "11°31'0.0000 " from "01131.000": three degree digits, a leading zero dropped. At least five
// characters.
std::string longitude_text(std::string_view field);

enum class LengthUnit { Metres, Feet, UsSurveyFeet };

// The unit of the units setting (0 metres, 1 feet, 2 US survey feet) and of the coordinate
// display setting's grid choices (1 metres, 2 feet, 3 US survey feet).
LengthUnit units_setting_unit(int units_setting);
LengthUnit coordinate_display_unit(int coordinate_display);

// "%-12.2f m", "%-12.2f ft" or "%-12.2f USft".
std::string grid_text(double value, LengthUnit unit);
// "%-12.2f": the UTM easting carries no unit.
std::string easting_text(double value);

// Metres into the unit, dividing by the unit's length in metres.
double metres_divided_into(double metres, LengthUnit unit);
// Metres into the unit, multiplying by the unit's count per metre.
double metres_times_factor(double metres, LengthUnit unit);
// A length in the unit to metres.
double to_metres(double value, LengthUnit unit);

inline constexpr std::string_view kNotAvailableText = "     N/A     ";

}  // namespace zel

#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "gps/fix/sensor_position.h"
#include "map/position_files/replay_type.h"

namespace zel {

// The unit of the map and of every position on it: the units setting.
enum class MapUnit : int { Metres = 0, Feet = 1, UsSurveyFeet = 2 };

// A latitude ("4807.038", 2 degree characters) or longitude ("01131.000", 3) field as the fix
// handling reads it: the degree characters, then up to 8 characters of minutes. Nothing unless
// both parts are numbers.
std::optional<double> nmea_degrees(std::string_view field, std::size_t degree_characters);

// International feet in US survey feet: the two differ by two parts in a million.
inline constexpr double kFeetToUsSurveyFeet = 0.99999803149994;

// Metres to map units by division, as the position files have always converted.
double metres_to_map(double metres, MapUnit units);

// The position a replayed sentence gives, in map units. Nothing when a field is missing, a
// hemisphere is not N/S or E/W, a value is not a number, a latitude or longitude is out of
// range, or a total-station block lacks one of its labels.
std::optional<MapPosition> sentence_position(std::string_view sentence, const ReplayType& type, MapUnit units);

}  // namespace zel

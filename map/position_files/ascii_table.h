#pragma once

#include <optional>
#include <string_view>

#include "map/position_files/sentence_position.h"

namespace zel {

// What the two chosen columns of an ASCII table hold.
enum class AsciiCoordinates : int {
    LatLonDegrees = 0,  // decimal degrees, WGS 84
    UtmMetres = 1,
    UtmFeet = 2,
    UtmUsFeet = 3,
};

enum class AsciiDelimiter : int { Space = 0, Comma = 1, Tab = 2, Semicolon = 3 };

char delimiter_character(AsciiDelimiter delimiter);

// The ASCII File Parameters: columns are 0-based list indexes ("Column 1" is 0).
struct AsciiTableSettings {
    AsciiCoordinates coordinates = AsciiCoordinates::LatLonDegrees;
    int east_column = 0;   // longitude or easting
    int north_column = 1;  // latitude or northing
    AsciiDelimiter delimiter = AsciiDelimiter::Space;
};

// The n-th value (1-based) of a line: a value starts at the first sign, point or digit and runs
// to the next delimiter, so text before a number is skipped ("P1" gives "1"). Nothing when the
// line has fewer values.
std::optional<std::string_view> ascii_field(std::string_view line, int n, char delimiter);

// The position of one line in map units; nothing when a value is missing or not a number, a
// latitude or longitude is out of range, or the line holds a control byte other than a tab.
std::optional<MapPosition> ascii_position(std::string_view line, const AsciiTableSettings& settings, MapUnit units);

}  // namespace zel

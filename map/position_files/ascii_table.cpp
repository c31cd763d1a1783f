/*
 * Reads one position from a line of a delimited text table. ascii_position checks for control
 * bytes, then column_value finds each chosen column through ascii_field and parses its leading
 * number; latitude and longitude are converted to UTM, and table_to_map scales the pair into the
 * map unit. A missing value, an angle out of range or a non-finite number gives nothing for the
 * line.
 */
#include "map/position_files/ascii_table.h"

#include <algorithm>
#include <cmath>

#include "core/fields/sentence_field.h"
#include "core/fields/control_bytes.h"
#include "gps/coordinates/unit_factors.h"
#include "gps/coordinates/utm.h"

namespace zel {

namespace {

constexpr std::string_view kValueStart = "+-.0123456789";

std::optional<double> column_value(std::string_view line, int column, char delimiter) {
    // Columns are 0-based while ascii_field counts from 1.
    const std::optional<std::string_view> text = ascii_field(line, column + 1, delimiter);
    if (!text) return std::nullopt;
    const std::optional<double> value = leading_number(*text);
    // Infinite or NaN values count as missing.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// A value of the table in map units, by what the table holds and the map unit.
double table_to_map(double value, AsciiCoordinates coordinates, MapUnit units) {
    switch (coordinates) {
    case AsciiCoordinates::LatLonDegrees:
    // Degrees have already become UTM metres in ascii_position, so both cases take the metre path.
    case AsciiCoordinates::UtmMetres: return metres_to_map(value, units);
    case AsciiCoordinates::UtmFeet:
        if (units == MapUnit::Metres) return value * kFeetToMetres;
        if (units == MapUnit::UsSurveyFeet) return value * kFeetToUsSurveyFeet;
        // Otherwise the map unit is the table's own unit and the value is unchanged.
        return value;
    case AsciiCoordinates::UtmUsFeet:
        if (units == MapUnit::Metres) return value * kUsSurveyFeetToMetres;
        if (units == MapUnit::Feet) return value / kFeetToUsSurveyFeet;
        return value;
    }
    return value;
}

}  // namespace

char delimiter_character(AsciiDelimiter delimiter) {
    switch (delimiter) {
    case AsciiDelimiter::Space: return ' ';
    case AsciiDelimiter::Comma: return ',';
    case AsciiDelimiter::Tab: return '\t';
    case AsciiDelimiter::Semicolon: return ';';
    }
    // A delimiter value outside the enumerators falls back to a space.
    return ' ';
}

std::optional<std::string_view> ascii_field(std::string_view line, int n, char delimiter) {
    std::size_t at = 0;
    for (int count = 1;; ++count) {
        // Empty fields are skipped: in "1,,2" with a comma the second value is "2", because the
        // search from just after the first delimiter stops only at a sign, point or digit.
        at = line.find_first_of(kValueStart, at);
        if (at == std::string_view::npos) return std::nullopt;
        const std::size_t end = line.find(delimiter, at);
        // The last value runs to the end of the line.
        if (count == n) return line.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
        if (end == std::string_view::npos) return std::nullopt;
        at = end + 1;
    }
}

std::optional<MapPosition> ascii_position(std::string_view line, const AsciiTableSettings& table, MapUnit units) {
    // A line with control bytes is no line of text: digits in a binary file are no positions.
    const auto binary = [](char c) { return c != '\t' && c != '\r' && is_control_byte(c); };
    if (std::any_of(line.begin(), line.end(), binary)) return std::nullopt;
    const char delimiter = delimiter_character(table.delimiter);
    const std::optional<double> north = column_value(line, table.north_column, delimiter);
    const std::optional<double> east = column_value(line, table.east_column, delimiter);
    if (!north || !east) return std::nullopt;
    double northing = *north, easting = *east;
    if (table.coordinates == AsciiCoordinates::LatLonDegrees) {
        // Checked before conversion, so a longitude of 181 or a latitude of -91 is refused.
        if (std::fabs(northing) > 90.0 || std::fabs(easting) > 180.0) return std::nullopt;
        const UtmPosition utm = geographic_to_utm(northing, easting);
        northing = utm.northing;
        easting = utm.easting;
    }
    // Easting becomes x and northing y.
    const MapPosition p{table_to_map(easting, table.coordinates, units),
                        table_to_map(northing, table.coordinates, units)};
    // The conversions can still give a non-finite result from finite input, which is refused here.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return p;
}

}  // namespace zel

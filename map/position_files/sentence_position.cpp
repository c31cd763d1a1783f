/*
 * Turns one replayed GPS sentence or total-station block into an easting and northing in map
 * units. sentence_position() picks a path by the replay type. Latitude and longitude go through
 * UTM metres. LLK and LLQ northing and easting are taken as metres. Total-station GGA values are
 * scaled by a unit-factor table, and total-station blocks are read by their 37= and 38= labels.
 * Field numbers come from the live fix layout of the type, and every path gives nothing rather
 * than a partial position.
 */
#include "map/position_files/sentence_position.h"

#include <array>
#include <cmath>

#include "core/fields/sentence_field.h"
#include "gps/coordinates/unit_factors.h"
#include "gps/coordinates/utm.h"

namespace zel {

namespace {

// The unit letter of a total-station GGA sentence.
constexpr int kStationUnitField = 11;
constexpr std::size_t kMinuteCharacters = 8;

// Field numbers of the coordinates in the live fix layout of a sentence type.
struct CoordinateFields {
    int latitude_hemisphere = 0, latitude = 0, longitude_hemisphere = 0, longitude = 0;
    int northing = 0, easting = 0;
};

CoordinateFields coordinate_fields(GpsSentenceType type) {
    CoordinateFields f;
    // Each used layout entry sets the field of its kind. A kind the layout lacks keeps field 0,
    // and a repeated kind keeps its last entry.
    for (const FieldEntry& e : sentence_type_info(type).layout->used()) {
        switch (e.kind) {
        case FieldKind::LatitudeHemisphere: f.latitude_hemisphere = e.field; break;
        case FieldKind::Latitude: f.latitude = e.field; break;
        case FieldKind::LongitudeHemisphere: f.longitude_hemisphere = e.field; break;
        case FieldKind::Longitude: f.longitude = e.field; break;
        case FieldKind::Northing: f.northing = e.field; break;
        case FieldKind::Easting: f.easting = e.field; break;
        default: break;
        }
    }
    return f;
}

std::optional<double> number_field(std::string_view sentence, int n) {
    const std::optional<std::string_view> field = sentence_field(sentence, n);
    if (!field) return std::nullopt;
    const std::optional<double> value = leading_number(*field);
    // Infinite or NaN numbers count as no number, so they never reach the conversions.
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

// +1 or -1 for the two letters a hemisphere field may hold, nothing otherwise.
std::optional<int> hemisphere_sign(std::string_view sentence, int n, char positive, char negative) {
    const std::optional<std::string_view> field = sentence_field(sentence, n);
    // Only the first character is compared, so an empty field has no sign.
    if (!field || field->empty()) return std::nullopt;
    if ((*field)[0] == positive) return 1;
    if ((*field)[0] == negative) return -1;
    return std::nullopt;
}

std::optional<MapPosition> geographic_position(std::string_view s, const CoordinateFields& f, MapUnit units) {
    const std::optional<int> north = hemisphere_sign(s, f.latitude_hemisphere, 'N', 'S');
    const std::optional<std::string_view> lat_field = sentence_field(s, f.latitude);
    const std::optional<int> east = hemisphere_sign(s, f.longitude_hemisphere, 'E', 'W');
    const std::optional<std::string_view> lon_field = sentence_field(s, f.longitude);
    if (!north || !lat_field || !east || !lon_field) return std::nullopt;
    const std::optional<double> lat = nmea_degrees(*lat_field, 2);
    const std::optional<double> lon = nmea_degrees(*lon_field, 3);
    // nmea_degrees() already rejects negatives, so this bounds latitude to 0..90 and longitude to
    // 0..180 before the sign is applied; "4807.038" with S gives 48 + 7.038/60 = 48.1173, then
    // -48.1173.
    if (!lat || !lon || *lat > 90.0 || *lon > 180.0) return std::nullopt;
    const UtmPosition utm = geographic_to_utm(*lat * *north, *lon * *east);
    return MapPosition{metres_to_map(utm.easting, units), metres_to_map(utm.northing, units)};
}

std::optional<MapPosition> grid_position(std::string_view s, const CoordinateFields& f, MapUnit units) {
    const std::optional<double> northing = number_field(s, f.northing);
    const std::optional<double> easting = number_field(s, f.easting);
    if (!northing || !easting) return std::nullopt;
    // Grid coordinates are taken as metres and are only divided into the map unit.
    return MapPosition{metres_to_map(*easting, units), metres_to_map(*northing, units)};
}

// Total-station values to map units, by the value's unit (rows) and the map unit (columns),
// held in single precision as the device's values always were.
constexpr std::array<std::array<float, 3>, 3> kStationFactors = {{
    {1.0f, 3.28084f, 3.2808333f},                                       // from metres
    {0.3048f, 1.0f, static_cast<float>(kFeetToUsSurveyFeet)},          // from international feet
    {0.3048006f, static_cast<float>(1.0 / kFeetToUsSurveyFeet), 1.0f},  // from US survey feet
}};

// The value's unit: metres when the unit letter says so; otherwise feet, which the RTS units
// digit makes international (blank or 0) or US survey feet (1). Nothing for other digits.
std::optional<std::size_t> station_value_unit(std::string_view s, int rts_units) {
    const std::optional<std::string_view> unit = sentence_field(s, kStationUnitField);
    // The returned index is a row of kStationFactors: 0 for metres, 1 for international feet, 2
    // for US survey feet.
    if (unit && !unit->empty() && (*unit)[0] == 'M') return 0;
    if (rts_units == -1 || rts_units == 0) return 1;
    if (rts_units == 1) return 2;
    return std::nullopt;
}

std::optional<MapPosition> station_sentence_position(std::string_view s, const CoordinateFields& f, int rts_units,
                                                  MapUnit units) {
    const std::optional<double> northing = number_field(s, f.northing);
    const std::optional<double> easting = number_field(s, f.easting);
    if (!northing || !easting) return std::nullopt;
    const std::optional<std::size_t> from = station_value_unit(s, rts_units);
    // The column is MapUnit's value, so one factor both converts the unit and lands in map units;
    // 1000 US survey feet on a metre map gives 1000 × 0.3048006 = 304.8006. An unknown RTS digit
    // leaves the values unscaled.
    const float factor = from ? kStationFactors[*from][static_cast<std::size_t>(units)] : 1.0f;
    return MapPosition{*easting * factor, *northing * factor};
}

// ">,37=5000.125,38=3000.5": a label counts at the start of a line of the block, that is after
// the ">" or a joining comma, and its value runs to the next comma.
std::optional<double> block_value(std::string_view block, std::string_view label) {
    for (std::size_t at = block.find(label); at != std::string_view::npos; at = block.find(label, at + 1)) {
        // A label inside a longer one, such as 37= within 137=, is skipped because the character
        // before it is neither a comma nor ">".
        if (at == 0 || (block[at - 1] != ',' && block[at - 1] != '>')) continue;
        std::string_view value = block.substr(at + label.size());
        value = value.substr(0, value.find(','));
        const std::optional<double> number = leading_number(value);
        // The first label that starts a line decides, and if its value is not a number the search
        // stops with nothing.
        if (!number) return std::nullopt;
        return static_cast<float>(*number);
    }
    return std::nullopt;
}

std::optional<MapPosition> station_block_position(std::string_view s, int rts_units, MapUnit units) {
    std::optional<double> northing = block_value(s, "37=");
    std::optional<double> easting = block_value(s, "38=");
    if (!northing || !easting) return std::nullopt;
    // Here the digit 1 means international feet and 2 means US survey feet; any other digit, blank
    // included, leaves the values as metres.
    const double to_metres = rts_units == 1 ? kFeetToMetres : rts_units == 2 ? kUsSurveyFeetToMetres : 1.0;
    return MapPosition{metres_to_map(*easting * to_metres, units), metres_to_map(*northing * to_metres, units)};
}

}  // namespace

std::optional<double> nmea_degrees(std::string_view field, std::size_t degree_characters) {
    const std::optional<double> degrees = leading_number(field.substr(0, degree_characters));
    // A field no longer than its degree characters has no minutes and gives nothing.
    if (field.size() <= degree_characters || !degrees) return std::nullopt;
    const std::optional<double> minutes = leading_number(field.substr(degree_characters, kMinuteCharacters));
    if (!minutes) return std::nullopt;
    // For "01131.000" with 3 degree characters this gives 11 + 31.000/60 = 11.5167 degrees.
    const double value = *degrees + *minutes / 60.0;
    if (!std::isfinite(value) || value < 0.0) return std::nullopt;
    return value;
}

double metres_to_map(double metres, MapUnit units) {
    switch (units) {
    case MapUnit::Metres: return metres;
    case MapUnit::Feet: return metres / kFeetToMetres;
    case MapUnit::UsSurveyFeet: return metres / kUsSurveyFeetToMetres;
    }
    // Reached only for a value outside the three enumerators, which is then treated as metres.
    return metres;
}

std::optional<MapPosition> sentence_position(std::string_view sentence, const ReplayType& type, MapUnit units) {
    std::optional<MapPosition> p;
    switch (type.type) {
    case GpsSentenceType::RtsTrimble: p = station_block_position(sentence, type.rts_units, units); break;
    case GpsSentenceType::RtsPgga:
        p = station_sentence_position(sentence, coordinate_fields(type.type), type.rts_units, units);
        break;
    case GpsSentenceType::Llk:
    case GpsSentenceType::Llq: p = grid_position(sentence, coordinate_fields(type.type), units); break;
    // GGA, GLL, GGK, POS and every other type not named above take the latitude and longitude
    // path.
    default: p = geographic_position(sentence, coordinate_fields(type.type), units); break;
    }
    // Scaling or conversion can still overflow from a finite input, so every path's result is
    // checked once more.
    if (p && (!std::isfinite(p->x) || !std::isfinite(p->y))) return std::nullopt;
    return p;
}

}  // namespace zel

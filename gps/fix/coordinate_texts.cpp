/*
 * Turns the receiver's latitude and longitude fields into degree-minute-second texts, and maps the
 * units and coordinate display settings to a length unit. That unit then picks the suffix of a
 * grid text and the conversion between metres and itself. Every text goes through one 64-byte
 * snprintf helper.
 */
#include "gps/fix/coordinate_texts.h"

#include <cstdio>

#include "core/fields/sentence_field.h"
#include "gps/coordinates/unit_factors.h"

namespace zel {

namespace {

constexpr std::string_view kDegreeSign = "\u00B0";

template <typename... Args>
std::string format(const char* fmt, Args... args) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, fmt, args...);
    if (n < 0) return {};
    // snprintf reports the length it wanted, so a longer result is cut to the 63 characters the
    // buffer held; an encoding error gives an empty text.
    return std::string(buffer, static_cast<std::size_t>(n < static_cast<int>(sizeof buffer) ? n : sizeof buffer - 1));
}

// The minutes' fraction as seconds, in single precision like the value shown.
std::string seconds_text(std::string_view fraction) {
    // A fraction of ".038" gives 2.28 seconds, shown as "2.2800" padded to seven characters; a
    // fraction with no number gives zero seconds.
    const float seconds = static_cast<float>(leading_number(fraction).value_or(0.0) * 60.0);
    return format("%-7.4f", static_cast<double>(seconds));
}

std::string dms_text(std::string_view degrees, std::string_view minutes, std::string_view fraction) {
    std::string text(degrees);
    text += kDegreeSign;
    text += minutes;
    text += '\'';
    return text + seconds_text(fraction);
}

}  // namespace

std::string latitude_text(std::string_view field) {
    if (field.size() < 4) return {};
    return dms_text(field.substr(0, 2), field.substr(2, 2), field.substr(4));
}

std::string longitude_text(std::string_view field) {
    if (field.size() < 5) return {};
    // A leading zero marks a two-digit degree: "01131.000" gives degrees "11", minutes "31" and
    // fraction ".000"; otherwise all three degree digits are kept.
    const std::string_view degrees = field[0] == '0' ? field.substr(1, 2) : field.substr(0, 3);
    return dms_text(degrees, field.substr(3, 2), field.substr(5));
}

LengthUnit units_setting_unit(int units_setting) {
    switch (units_setting) {
        case 1: return LengthUnit::Feet;
        case 2: return LengthUnit::UsSurveyFeet;
        default: return LengthUnit::Metres;
    }
}

// Display choices 1 to 3 shift onto the units setting's 0 to 2, while 0 and anything out of range
// fall back to metres.
LengthUnit coordinate_display_unit(int coordinate_display) { return units_setting_unit(coordinate_display - 1); }

std::string grid_text(double value, LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Feet: return format("%-12.2f ft", value);
        case LengthUnit::UsSurveyFeet: return format("%-12.2f USft", value);
        case LengthUnit::Metres: break;
    }
    return format("%-12.2f m", value);
}

std::string easting_text(double value) { return format("%-12.2f", value); }

double metres_divided_into(double metres, LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Feet: return metres / kFeetToMetres;
        case LengthUnit::UsSurveyFeet: return metres / kUsSurveyFeetToMetres;
        case LengthUnit::Metres: break;
    }
    return metres;
}

double metres_times_factor(double metres, LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Feet: return metres * kMetresToFeet;
        case LengthUnit::UsSurveyFeet: return metres * kMetresToUsSurveyFeet;
        case LengthUnit::Metres: break;
    }
    return metres;
}

double to_metres(double value, LengthUnit unit) {
    switch (unit) {
        case LengthUnit::Feet: return value * kFeetToMetres;
        case LengthUnit::UsSurveyFeet: return value * kUsSurveyFeetToMetres;
        case LengthUnit::Metres: break;
    }
    return value;
}

}  // namespace zel

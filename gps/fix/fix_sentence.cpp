/*
 * Turns one fix sentence into a FixReading by walking the layout's used entries in order and
 * handing each field to a handler chosen by its kind. Each handler stores its value, clears
 * `valid` when the value is missing or out of range, and queues status-line writes when texts are
 * written. `valid` starts true and no handler sets it back. Order matters: hemisphere handlers
 * leave the signs that later coordinate handlers multiply by, and the quality text looks at a
 * satellite count stored earlier.
 */
#include "gps/fix/fix_sentence.h"

#include <cmath>

#include "core/fields/sentence_field.h"
#include "display/status_line/status_texts.h"
#include "gps/fix/coordinate_texts.h"
#include "gps/fix/fix_indicator.h"

namespace zel {

namespace {

// Stands in for every received count when `satellites_fixed` is set; being above 2, it never fails
// the satellite test.
constexpr int kSimulatedSatellites = 7;

// An integer as a decimal conversion reads it: 0 when no number starts the field.
int field_integer(std::string_view field) {
    // Limiting the size to 1e9 keeps the conversion to int defined; the cast truncates toward
    // zero, so "08" gives 8 and "12.7" gives 12.
    const double value = leading_number(field).value_or(0.0);
    if (!std::isfinite(value) || std::fabs(value) > 1e9) return 0;
    return static_cast<int>(value);
}

// ddmm.mmmm or dddmm.mmmm in degrees. An empty or shortened field is no coordinate: taking it
// for 0 would put the fix on the equator or the prime meridian.
std::optional<double> degrees_minutes(std::string_view field, std::size_t degree_digits) {
    // At least the degree digits plus two minute digits. For example, "4807.038" with 2 degree
    // digits gives 48 + 7.038 / 60 = 48.1173, and "01131.000" with 3 gives 11.5167.
    if (field.size() < degree_digits + 2) return std::nullopt;
    const auto degrees = leading_number(field.substr(0, degree_digits));
    const auto minutes = leading_number(field.substr(degree_digits, 8));
    if (!degrees || !minutes) return std::nullopt;
    const double value = *degrees + *minutes / 60.0;
    // "nan" and "inf" read as numbers; neither is a place.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// Beyond the poles or the date line a reading is garbled, not a position.
bool within_range(double degrees, std::size_t degree_digits) {
    // Two degree digits mark a latitude, limited to 90; any other count is taken as a longitude,
    // limited to 180.
    return std::fabs(degrees) <= (degree_digits == 2 ? 90.0 : 180.0);
}

// Used once per sentence as a temporary by read_fix_sentence; it keeps references to the sentence
// and the context, so both must outlive it.
class SentenceReader {
public:
    SentenceReader(std::string_view sentence, const FixSentenceContext& context) : m_sentence(sentence), m_c(context) {}

    FixReading read() {
        const SentenceFields fields(m_sentence);
        // A field the sentence lacks reaches its handler as nullopt, and each handler decides what
        // that means.
        for (const FieldEntry& entry : m_c.layout.used()) take(entry.kind, fields.field(entry.field));
        return m_fix;
    }

private:
    bool writing() const { return m_c.texts == FixTexts::Written; }
    bool shown() const { return m_c.coordinates_shown && writing(); }
    bool geographic_shown() const { return m_c.coordinate_display == 0 && shown(); }
    void write(StatusField field, std::string text) { m_fix.writes.push_back({field, std::move(text)}); }

    // Each case returns the void result of its handler, so a kind outside this switch does
    // nothing.
    void take(FieldKind kind, std::optional<std::string_view> field) {
        switch (kind) {
            case FieldKind::Satellites: return satellites(field);
            case FieldKind::Quality: return quality(field);
            case FieldKind::LatitudeHemisphere: return hemisphere(field, 'N', 'S', StatusField::North, m_latitude_sign);
            case FieldKind::LongitudeHemisphere:
                return hemisphere(field, 'E', 'W', StatusField::East, m_longitude_sign);
            case FieldKind::Latitude:
                return coordinate(field, 2, m_latitude_sign, m_fix.latitude, StatusField::Latitude);
            case FieldKind::Longitude:
                return coordinate(field, 3, m_longitude_sign, m_fix.longitude, StatusField::Longitude);
            case FieldKind::Dop:
            case FieldKind::Hdop:
            case FieldKind::DopOrQuality: return dop(field);
            case FieldKind::Northing: return grid(field, m_fix.grid_y, StatusField::North, "N", StatusField::Latitude);
            case FieldKind::Easting: return grid(field, m_fix.grid_x, StatusField::East, "E", StatusField::Longitude);
        }
    }

    void satellites(std::optional<std::string_view> field) {
        // A missing field reads as 0 and so fails the test below, yet its text still shows 0
        // rather than a count.
        const int count = m_c.satellites_fixed ? kSimulatedSatellites : field_integer(field.value_or(""));
        m_fix.satellites = count;
        if (count <= 2) m_fix.valid = false;
        if (writing()) write(StatusField::Satellites, satellites_text(field || m_c.satellites_fixed ? count : 0));
    }

    void quality(std::optional<std::string_view> field) {
        const int digit = field_integer(field.value_or(""));
        // A POS mode counts one higher, so that its raw position (mode 0) is judged as AGPS.
        m_fix.quality = m_c.type == GpsSentenceType::Pos ? digit + 1 : digit;
        const bool zero_means_no_fix = m_c.type == GpsSentenceType::GgaGsa || m_c.type == GpsSentenceType::Gga;
        if (zero_means_no_fix && m_fix.quality == 0) m_fix.valid = false;
        if (!writing()) return;
        if (!field) return write(StatusField::Quality, "");
        // This needs the satellites entry to have been handled already; otherwise the received
        // quality digit is shown.
        const bool too_few = m_fix.satellites && *m_fix.satellites <= 2;
        const char first = too_few ? '0' : (field->empty() ? '\0' : field->front());
        write(StatusField::Quality, std::string(quality_text(first)));
    }

    void hemisphere(std::optional<std::string_view> field, char positive, char negative, StatusField shown_in,
                    int& sign) {
        const char letter = field && !field->empty() ? field->front() : '\0';
        // Any letter other than the two expected, or a missing field, gives sign 0, which also
        // zeroes the coordinate multiplied by it later.
        sign = letter == positive ? 1 : letter == negative ? -1 : 0;
        if (sign == 0) m_fix.valid = false;
        // The letter is cleared, not shown, once any earlier handler has failed the fix.
        if (geographic_shown()) write(shown_in, m_fix.valid ? std::string(1, letter) : std::string{});
    }

    void coordinate(std::optional<std::string_view> field, std::size_t degree_digits, int sign, double& value,
                    StatusField shown_in) {
        // Marked geographic even when the coordinate fails, so the caller can tell which kind of
        // sentence failed.
        m_fix.coordinates = FixCoordinates::Geographic;
        auto degrees = field ? degrees_minutes(*field, degree_digits) : std::nullopt;
        if (degrees && !within_range(*degrees, degree_digits)) degrees.reset();
        if (!degrees) m_fix.valid = false;
        if (geographic_shown()) {
            std::string text;
            if (m_fix.valid) text = degree_digits == 2 ? latitude_text(*field) : longitude_text(*field);
            write(shown_in, std::move(text));
        }
        // On failure the stored value stays as it was. For example, 11.5167 with sign -1 from 'W'
        // stores -11.5167.
        if (degrees) value = *degrees * sign;
    }

    void dop(std::optional<std::string_view> field) {
        if (!field) {
            if (writing()) write(StatusField::Dop, "");
            return;
        }
        // A field with no leading number reads as 0, and the sign is dropped; a DOP never clears
        // `valid`.
        const float value = static_cast<float>(std::fabs(leading_number(*field).value_or(0.0)));
        m_fix.dop = value;
        if (writing()) write(StatusField::Dop, dop_text(value));
    }

    void grid(std::optional<std::string_view> field, double& value, StatusField letter_field, const char* letter,
              StatusField text_field) {
        m_fix.coordinates = FixCoordinates::Grid;
        const auto number = field ? leading_number(*field) : std::nullopt;
        // Returning here writes no status text, so the earlier grid text stays on the status line.
        if (!number || !std::isfinite(*number)) {
            m_fix.valid = false;
            return;
        }
        const double metres = to_metres(*number, received_unit());
        // Stored in map units: the received value goes to metres first, then by the map unit's
        // factor.
        value = metres_times_factor(metres, units_setting_unit(m_c.units));
        if (!shown()) return;
        write(letter_field, letter);
        write(text_field, grid_display_text(metres, value));
    }

    // In the display's unit, or in the map's when the display is set to degrees.
    std::string grid_display_text(double metres, double map_value) const {
        // Display setting 0 means degrees, which a grid value cannot be shown in, so the map-unit
        // value is shown instead.
        if (m_c.coordinate_display == 0) return grid_text(map_value, units_setting_unit(m_c.units));
        const LengthUnit shown = coordinate_display_unit(m_c.coordinate_display);
        return grid_text(metres_divided_into(metres, shown), shown);
    }

    // Grid values come in metres, except a total station's sentence that says F in field 11.
    LengthUnit received_unit() const {
        if (m_c.type != GpsSentenceType::RtsPgga) return LengthUnit::Metres;
        const auto unit = sentence_field(m_sentence, 11);
        if (!unit || unit->empty() || unit->front() != 'F') return LengthUnit::Metres;
        // Any `rts_pgga_units` value other than 1 reads F as feet.
        return m_c.rts_pgga_units == 1 ? LengthUnit::UsSurveyFeet : LengthUnit::Feet;
    }

    std::string_view m_sentence;
    const FixSentenceContext& m_c;
    FixReading m_fix;
    // Both signs start at 0, so a coordinate taken before its hemisphere has failed the fix
    // already, if only through that hemisphere.
    int m_latitude_sign = 0;
    int m_longitude_sign = 0;
};

}  // namespace

FixReading read_fix_sentence(std::string_view sentence, const FixSentenceContext& context) {
    return SentenceReader(sentence, context).read();
}

}  // namespace zel

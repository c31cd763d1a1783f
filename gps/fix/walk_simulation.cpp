/*
 * Moves the simulated receiver along back-and-forth survey lines and rewrites a sentence's
 * latitude and longitude in place. advance runs once per fix while Logging, and offset turns the
 * walk's position into degree offsets added to the fix. sentence_at then splices the moved
 * coordinates into the received sentence and renews its checksum.
 */
#include "gps/fix/walk_simulation.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/fields/sentence_field.h"
#include "gps/nmea/nmea_checksum.h"

namespace zel {

namespace {

// acos(-1) is pi, so this converts the walk heading from degrees to radians.
const double kHeadingRadians = kWalkHeading * std::acos(-1.0) / 180.0;

std::optional<int> layout_field(const FieldLayout& layout, FieldKind kind) {
    for (const FieldEntry& e : layout.used())
        if (e.kind == kind) return e.field;
    return std::nullopt;
}

// Byte range of field n (1-based, as sentence_field counts) inside the sentence.
std::optional<std::pair<std::size_t, std::size_t>> field_range(std::string_view sentence, int n) {
    const std::optional<std::string_view> field = sentence_field(sentence, n);
    if (!field) return std::nullopt;
    // The offset is meaningful only when the returned view lies inside `sentence`.
    return std::pair{static_cast<std::size_t>(field->data() - sentence.data()), field->size()};
}

std::string angle_text(double degrees, const char* degree_format) {
    const double magnitude = std::fabs(degrees);
    // The sign is dropped, because the hemisphere fields are left as received. For example,
    // 48.1173 gives 48 degrees and 7.038 minutes.
    const int whole = static_cast<int>(magnitude);
    char text[32];
    std::snprintf(text, sizeof text, degree_format, whole);
    char minutes[32];
    std::snprintf(minutes, sizeof minutes, "%8.5f", (magnitude - whole) * 60.0);
    return std::string(text) + minutes;
}

}  // namespace

WalkSimulation::Step WalkSimulation::advance() {
    const double next = m_along + m_direction * kWalkStep;
    // With 0.75 m steps on a 20 m line, 26 steps reach 19.5 m. The next would reach 20.25, so a
    // turn replaces it and the walk then steps back towards 0.
    if (next < 0.0 || next > kWalkLineLength) {
        m_direction = -m_direction;
        m_shift += kWalkLineShift;
        return Step::Turn;
    }
    m_along = next;
    return Step::Along;
}

WalkOffset WalkSimulation::offset() const {
    const double north = m_along * std::cos(kHeadingRadians);
    const double east = m_shift + m_along * std::sin(kHeadingRadians);
    // North and east metres both use one factor, as set in the header.
    return {north * kWalkDegreesPerMetre, east * kWalkDegreesPerMetre};
}

std::optional<std::string> sentence_at(std::string_view sentence, const FieldLayout& layout, double latitude,
                                       double longitude) {
    const auto lat_field = layout_field(layout, FieldKind::Latitude);
    const auto lon_field = layout_field(layout, FieldKind::Longitude);
    if (!lat_field || !lon_field) return std::nullopt;
    const auto lat = field_range(sentence, *lat_field);
    const auto lon = field_range(sentence, *lon_field);
    if (!lat || !lon) return std::nullopt;

    struct Edit {
        std::size_t start;
        std::size_t length;
        std::string text;
    };
    Edit edits[] = {{lat->first, lat->second, angle_text(latitude, "%2d")},
                    {lon->first, lon->second, angle_text(longitude, "%03d")}};
    // The later field first, so that the earlier one's place still holds.
    if (edits[0].start < edits[1].start) std::swap(edits[0], edits[1]);
    std::string out(sentence);
    for (const Edit& e : edits) out.replace(e.start, e.length, e.text);

    const std::size_t star = out.find('*');
    if (star != std::string::npos) {
        char sum[3];
        std::snprintf(sum, sizeof sum, "%02X", nmea_checksum(out));
        // Up to two characters after the star are overwritten. A sentence with no star gets no
        // checksum.
        out.replace(star + 1, std::min<std::size_t>(2, out.size() - star - 1), sum);
    }
    return out;
}

}  // namespace zel

// The recorded GPS sentences read back as the live fix handling read them when they arrived.
#include <cctype>
#include <cmath>

#include "core/fields/sentence_field.h"
#include "export/positions/reading_placer.h"
#include "gps/coordinates/utm.h"
#include "gps/fix/fix_motion.h"
#include "gps/fix/fix_sentence.h"
#include "map/position_files/replay_type.h"
#include "map/position_files/sentence_position.h"

namespace zel {

namespace {

// A GGA sentence carries its HDOP here even where the layout takes the DOP from the GSA instead.
constexpr int kGgaHdopField = 9;
constexpr std::size_t kTimeDigits = 6;  // hhmmss

// The time of day only where the time field holds one: an empty field would read as midnight.
std::optional<double> utc_seconds(std::string_view sentence, GpsSentenceType type) {
    const auto field = sentence_field(sentence, time_field_number(type));
    if (!field || field->size() < kTimeDigits) return std::nullopt;
    for (std::size_t i = 0; i < kTimeDigits; ++i) {
        if (!std::isdigit(static_cast<unsigned char>((*field)[i]))) return std::nullopt;
    }
    return time_of_day(*field);
}

std::optional<double> gga_hdop(std::string_view sentence) {
    const auto field = sentence_field(sentence, kGgaHdopField);
    const std::optional<double> value = field ? leading_number(*field) : std::nullopt;
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return std::fabs(*value);
}

// A total station's block (">,37=5000.125,38=3000.5") carries only a northing and an easting, in
// the unit its RTS setting names; the replay of position files reads it as the live reader does.
std::optional<RecordedFix> station_block_fix(std::string_view block, platform::Tick tick, int rts_units) {
    if (!contains_tag(block, kStationBlockTag)) return std::nullopt;
    const ReplayType type{GpsSentenceType::RtsTrimble, rts_units};
    const std::optional<MapPosition> p = sentence_position(block, type, MapUnit::Metres);
    if (!p) return std::nullopt;
    RecordedFix fix;
    fix.tick = tick;
    fix.grid = true;
    fix.easting = p->x;
    fix.northing = p->y;
    return fix;
}

void take_position(RecordedFix& fix, const FixReading& r) {
    if (r.coordinates == FixCoordinates::Grid) {
        fix.grid = true;
        fix.easting = r.grid_x;
        fix.northing = r.grid_y;
        return;
    }
    const UtmPosition utm = geographic_to_utm(r.latitude, r.longitude);
    fix.latitude = r.latitude;
    fix.longitude = r.longitude;
    fix.zone = utm.zone;
    fix.easting = utm.easting;
    fix.northing = utm.northing;
}

}  // namespace

std::optional<RecordedFix> read_recorded_fix(std::string_view sentence, platform::Tick tick,
                                             const HeaderValues& header) {
    const std::optional<GpsSentenceType> type = gps_sentence_type(header.gps_sentence_type);
    if (!type) return std::nullopt;
    const std::optional<FieldLayout>& layout = sentence_type_info(*type).layout;
    if (!layout) return station_block_fix(sentence, tick, header.rts_trimble_units);
    if (!contains_tag(sentence, layout->tag)) return std::nullopt;

    FixSentenceContext context;
    context.type = *type;
    context.layout = *layout;
    context.units = 0;  // grid values in metres
    context.rts_pgga_units = header.rts_pgga_units;
    context.coordinates_shown = false;
    context.texts = FixTexts::Skipped;
    const FixReading r = read_fix_sentence(sentence, context);
    if (!r.valid || r.coordinates == FixCoordinates::None) return std::nullopt;

    RecordedFix fix;
    fix.tick = tick;
    take_position(fix, r);
    fix.quality = r.quality;
    fix.satellites = r.satellites;
    if (r.dop) fix.hdop = *r.dop;
    if (*type == GpsSentenceType::GgaGsa) fix.hdop = gga_hdop(sentence);
    fix.utc_seconds = utc_seconds(sentence, *type);
    return fix;
}

}  // namespace zel

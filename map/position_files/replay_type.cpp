#include "map/position_files/replay_type.h"

#include <array>

#include "core/fields/sentence_field.h"
#include "core/records/header_records.h"

namespace zel {

namespace {

using T = GpsSentenceType;

// The sentence type by type digit 0..9. The related loggers write 8 for GLL; this system writes
// its total-station blocks as 9. Digits that a kind does not define are read as the kinds that
// define them do, since a file says nothing else about its sentences.
constexpr std::array<T, 10> kTypeByDigit = {T::Gga, T::Gga, T::Pos, T::Llk, T::Llq,
                                            T::Gll, T::Ggk, T::RtsPgga, T::Gll, T::RtsTrimble};

struct HeaderColumns {
    std::size_t type_digit;
    std::size_t rts_units;
};

HeaderColumns header_columns(DataFileKind kind) {
    if (kind == DataFileKind::RelatedLogger) return {17, 19};
    return {kGpsSetupColumns.sentence_type, kGpsSetupColumns.rts_units};
}

bool reads_rts_units(T type) { return type == T::RtsPgga || type == T::RtsTrimble; }

// A blank is -1 for the loggers that write it as "no unit"; the "RT" files take the
// character's distance from "0" whatever it is.
int rts_units_value(DataFileKind kind, char c) {
    if (kind != DataFileKind::RelatedZel && c == ' ') return -1;
    return c - '0';
}

float offset_field(std::string_view record, std::size_t column) {
    if (column >= record.size()) return 0.0f;
    const std::optional<double> value = leading_number(record.substr(column, kGpsSetupColumns.offset_width));
    return value ? static_cast<float>(*value) : 0.0f;
}

}  // namespace

std::string_view replay_tag(const ReplayType& type) {
    if (type.type == T::RtsTrimble) return kStationBlockTag;
    return sentence_type_info(type.type).layout->tag;
}

std::optional<ReplayType> replay_type(DataFileKind kind, std::string_view line) {
    if (kind == DataFileKind::NoGpsHeader) return ReplayType{};
    const HeaderColumns columns = header_columns(kind);
    if (columns.type_digit >= line.size()) return std::nullopt;
    const char digit = line[columns.type_digit];
    if (digit < '0' || digit > '9') return std::nullopt;
    ReplayType replay{kTypeByDigit[static_cast<std::size_t>(digit - '0')], -1};
    if (reads_rts_units(replay.type))
        replay.rts_units = columns.rts_units < line.size() ? rts_units_value(kind, line[columns.rts_units]) : -1;
    return replay;
}

GpsOffsets gps_offsets(std::string_view record) {
    return {offset_field(record, kGpsSetupColumns.x_offset), offset_field(record, kGpsSetupColumns.y_offset)};
}

}  // namespace zel

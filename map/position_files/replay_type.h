#pragma once

#include <optional>
#include <string_view>

#include "gps/nmea/sentence_type.h"
#include "map/position_files/data_file_kind.h"

namespace zel {

// How the GPS sentences of a data file are replayed: the sentence type whose tag they must hold
// and whose fields carry the coordinates (the fix layouts of the live GPS handling), and the RTS
// units digit of the total-station types.
struct ReplayType {
    GpsSentenceType type = GpsSentenceType::Gga;
    int rts_units = -1;  // -1 for a blank digit; only the total-station types read it

    bool operator==(const ReplayType&) const = default;
};

// Total-station blocks carry no tag of their own: every block starts with ">".
inline constexpr std::string_view kStationBlockTag = ">";

std::string_view replay_tag(const ReplayType& type);

// The replay type from a file's GPS header line (its first record that starts with "G"). Files
// without a header line replay GGA. Nothing when the line holds no type digit.
std::optional<ReplayType> replay_type(DataFileKind kind, std::string_view gps_header_line);

// GPS X and Y offsets from a record laid out as this system's GPS-setup line; a field that holds
// no number gives 0.
struct GpsOffsets {
    float x = 0.0f;  // the sensor lies x to the left of the direction of travel
    float y = 0.0f;  // and y behind the antenna
};
GpsOffsets gps_offsets(std::string_view record);

}  // namespace zel

#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zel {

// The data files whose GPS sentence records can be replayed, told apart by their first bytes.
enum class DataFileKind : int {
    NoGpsHeader = 0,     // "EM" or "PRO": no GPS header line; sentences are taken as GGA
    RelatedLogger = 1,   // "ML": GPS header line with the type digit at column 17
    Zel = 2,             // "ZEL": this system's files
    RelatedZel = 3,      // "RT": laid out as this system's files
};

// Records are as long as the first line with its line feed, which must end within this many bytes.
inline constexpr std::size_t kMaxDataRecordLength = 36;
// The bytes that are searched for the kind's substring.
inline constexpr std::size_t kKindProbeLength = 8;

struct DataFileShape {
    DataFileKind kind;
    std::size_t record_length;
};

// The kind and record length from the start of a file (at least its first kMaxDataRecordLength
// bytes, or all of a shorter file). Nothing when the file is not a supported data file.
std::optional<DataFileShape> recognise_data_file(std::string_view start);

// GPS offsets carry forward from the antenna to the sensor only in this system's own files.
constexpr bool has_gps_offsets(DataFileKind kind) { return kind == DataFileKind::Zel || kind == DataFileKind::RelatedZel; }

}  // namespace zel

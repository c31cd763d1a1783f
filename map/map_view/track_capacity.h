#pragma once

// How many GPS positions the map's track can hold: as many as free memory allows, from four
// hours at one position a second down to one hour.

#include <cstdint>
#include <optional>
#include <string>

namespace zel {

struct TrackCapacity {
    std::int32_t positions = 0;  // P
    std::int32_t length = 0;     // L = P + 200 elements in each of the four track arrays
    int reductions = 0;          // steps of half an hour below the full four hours
};

inline constexpr std::int32_t kFullTrackPositions = 14400;
inline constexpr int kMostTrackReductions = 6;
inline constexpr std::uint32_t kTrackBytesPerElement = 24;  // two 32-bit integers, two 64-bit reals

// Empty when even the smallest capacity does not fit in four fifths of the free memory.
std::optional<TrackCapacity> track_capacity(std::uint64_t free_bytes);

// The warning shown when the capacity was reduced: "Max Number of Positions: 7200" CR LF
// "(2.0 hours at 1 position/s)".
std::string track_warning_text(const TrackCapacity& capacity);

inline constexpr const char* kTrackWarningCaption = "WARNING";
inline constexpr const char* kNoMemoryText = "Not enough memory to run this program\r\n";
inline constexpr const char* kNoMemoryCaption = "PROGRAM STOP";

}  // namespace zel

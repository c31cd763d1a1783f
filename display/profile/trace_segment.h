#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The profile's traces as read back from a data file, ready to draw.

namespace zel {

inline constexpr std::size_t kRebuildChannels = 8;

struct RebuildPoint {
    int x = 0;
    std::int32_t row = 0;

    bool operator==(const RebuildPoint&) const = default;
};

// Readings not interrupted by a station record, newest first; drawn as one polyline per channel
// so that no trace joins readings on the two sides of a station record.
struct TraceSegment {
    std::array<std::vector<RebuildPoint>, kRebuildChannels> channels;  // empty for channels not drawn
    std::size_t count = 0;  // readings in the segment, shown or not
};

}  // namespace zel

#include "map/map_view/track_capacity.h"

#include <cstdio>

namespace zel {

std::optional<TrackCapacity> track_capacity(std::uint64_t free_bytes) {
    // Four fifths of what is free, so the program itself keeps some room.
    const std::uint64_t available = (free_bytes / 5) * 4;
    TrackCapacity c{kFullTrackPositions, kFullTrackPositions + 200, 0};
    while (static_cast<std::uint64_t>(c.length) * kTrackBytesPerElement >= available) {
        ++c.reductions;
        c.length = c.positions - 1600;
        c.positions -= 1800;
        if (c.reductions > kMostTrackReductions) return std::nullopt;
    }
    return c;
}

std::string track_warning_text(const TrackCapacity& capacity) {
    char text[96];
    // The hours are computed in single precision as they always were; the point is fixed.
    const float hours = 4.0f - 0.5f * static_cast<float>(capacity.reductions);
    std::snprintf(text, sizeof text, "%s %ld\r\n(%3.1f%s",
                  "Max Number of Positions:", static_cast<long>(capacity.positions), static_cast<double>(hours),
                  " hours at 1 position/s)");
    return text;
}

}  // namespace zel

#include "map/position_files/sensor_offsets.h"

namespace zel {

SensorOffsets::SensorOffsets(GpsOffsets offsets) : m_x(offsets.x), m_y(offsets.y), m_mode(offset_mode(offsets.y)) {}

std::optional<MapPosition> SensorOffsets::next(MapPosition antenna) {
    if (!m_previous) {
        m_previous = antenna;
        return std::nullopt;
    }
    const MapPosition start = *m_previous;
    if (const auto heading = heading_between(start, antenna)) m_heading = heading;
    m_previous = antenna;
    switch (m_mode) {
        case OffsetMode::Ahead: return cross_offset(ahead_of(antenna, m_heading, m_y), m_heading, m_x);
        case OffsetMode::Behind: {
            // The history starts from the first position: `start` is only taken while it is empty.
            const TrackHistory::Placement placed = m_history.place(start, antenna, m_y);
            return cross_offset(placed.centre, placed.heading ? placed.heading : m_heading, m_x);
        }
        case OffsetMode::None: break;
    }
    return cross_offset(antenna, m_heading, m_x);
}

}  // namespace zel

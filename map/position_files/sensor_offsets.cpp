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
    // The history starts from the first position: `start` is only taken while it is empty.
    return sensor_position(m_mode, m_history, start, antenna, m_heading, m_x, m_y);
}

}  // namespace zel

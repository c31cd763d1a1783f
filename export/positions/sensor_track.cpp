/*
 * Places every sensor at each fix the antenna takes. A fix that jumped past the limit from the
 * last one taken is refused. Otherwise it becomes the last fix, its move updates the heading, and
 * each sensor's position comes from sensor_position with that sensor's own history.
 */
#include "export/positions/sensor_track.h"

#include <cmath>
#include <utility>

namespace zel {

// m_histories is sized from m_cross, which works only because m_cross is declared before it; the
// offset mode is chosen from the Y offset alone.
SensorTrack::SensorTrack(double x_offset, double y_offset, std::vector<double> cross_offsets, double max_jump)
    : m_x(x_offset),
      m_y(y_offset),
      m_cross(std::move(cross_offsets)),
      m_max_jump(max_jump),
      m_mode(offset_mode(static_cast<float>(y_offset))),
      m_histories(m_cross.size()) {}

bool SensorTrack::place(MapPosition antenna, std::vector<MapPosition>& sensors) {
    if (m_previous) {
        // A refused fix leaves m_previous and the heading as they were, so the next fix is
        // measured against the last one taken.
        if (std::hypot(antenna.x - m_previous->x, antenna.y - m_previous->y) > m_max_jump) return false;
        if (const auto heading = heading_between(*m_previous, antenna)) m_heading = heading;
    }
    m_previous = antenna;
    sensors.resize(m_cross.size());
    for (std::size_t i = 0; i < m_cross.size(); ++i) {
        // No fix before Logging is recorded, so the history starts at the first antenna position.
        sensors[i] = sensor_position(m_mode, m_histories[i], antenna, antenna, m_heading, m_x + m_cross[i], m_y);
    }
    return true;
}

void SensorTrack::restart() {
    for (TrackHistory& history : m_histories) history.clear();
}

}  // namespace zel

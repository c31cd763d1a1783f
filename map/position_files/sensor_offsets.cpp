#include "map/position_files/sensor_offsets.h"

#include <cmath>

namespace zel {

namespace {

double distance(MapPoint a, MapPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

}  // namespace

SensorOffsets::SensorOffsets(GpsOffsets offsets) : m_x(offsets.x), m_y(offsets.y) {}

std::optional<MapPoint> SensorOffsets::next(MapPoint antenna) {
    if (m_y > 0.0) {
        if (m_count == 0) {
            m_history[0] = {antenna, 0.0};
            m_count = 1;
            return std::nullopt;
        }
        return sideways(on_track(antenna));
    }
    if (!m_previous) {
        m_previous = antenna;
        return std::nullopt;
    }
    return sideways(along_heading(antenna));
}

void SensorOffsets::set_heading(MapPoint from, MapPoint to) {
    const double d = distance(from, to);
    if (d > 0.0) m_heading = {(to.x - from.x) / d, (to.y - from.y) / d};
}

// Y ahead of the antenna or none: back along the heading by Y (a negative Y moves forward).
MapPoint SensorOffsets::along_heading(MapPoint antenna) {
    set_heading(*m_previous, antenna);
    m_previous = antenna;
    return {antenna.x - m_y * m_heading.ux, antenna.y - m_y * m_heading.uy};
}

// Left of the direction of travel by X.
MapPoint SensorOffsets::sideways(MapPoint c) const { return {c.x - m_x * m_heading.uy, c.y + m_x * m_heading.ux}; }

void SensorOffsets::append(MapPoint antenna) {
    const double along = total() + distance(m_history[m_count - 1].point, antenna);
    m_history[m_count++] = {antenna, along};
    if (m_count > kTrimAbove) drop_front(kTrimCount);
}

void SensorOffsets::drop_front(std::size_t count) {
    const double base = m_history[count].along;
    for (std::size_t i = count; i < m_count; ++i) m_history[i - count] = {m_history[i].point, m_history[i].along - base};
    m_count -= count;
}

// The point Y behind the antenna measured along the walked track.
MapPoint SensorOffsets::on_track(MapPoint antenna) {
    append(antenna);
    const double walked = total();
    if (m_count < 2) return antenna;
    if (m_y > walked) {
        // The track is shorter than the offset: extend its first segment backwards.
        const MapPoint a = m_history[0].point, b = m_history[1].point;
        const double s = distance(a, b);
        set_heading(a, b);
        if (s == 0.0) return a;
        const double t = (m_y - walked) / s;
        return {a.x - (b.x - a.x) * t, a.y - (b.y - a.y) * t};
    }
    std::size_t k = 1;
    while (walked - m_history[k].along > m_y) ++k;
    const MapPoint p = m_history[k - 1].point, q = m_history[k].point;
    const double r = m_y - (walked - m_history[k].along);
    const double s = distance(p, q);
    set_heading(p, q);
    const MapPoint c = s == 0.0 ? p : MapPoint{p.x + (q.x - p.x) * (s - r) / s, p.y + (q.y - p.y) * (s - r) / s};
    if (k > kTrimCount) drop_front(k - 1);
    return c;
}

}  // namespace zel

/*
 * Places the sensor from the antenna position by offset mode. Sensors ahead are moved along the
 * last heading. Sensors behind are placed by TrackHistory, which keeps a short list of track
 * points with cumulative distances walked. Each place call appends the antenna, finds the segment
 * lying y_offset back along the track, and trims old entries so the fixed array never overflows.
 */
#include "gps/fix/sensor_position.h"

#include <cmath>

namespace zel {

namespace {

// The history keeps at most 40 entries: beyond that the oldest 11 go at once, so the shifting
// happens seldom.
constexpr std::size_t kKeptEntries = 40;
constexpr std::size_t kDroppedAtOnce = 11;

// Positions are assumed finite here.
double distance(MapPosition a, MapPosition b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The point `back` before q on the segment from p to q, and the segment's heading.
TrackHistory::Placement along_segment(MapPosition p, MapPosition q, double back) {
    const double s = distance(p, q);
    // s is never 0 here, because append adds no zero-length segment.
    const double t = (s - back) / s;
    return {{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t}, heading_between(p, q)};
}

}  // namespace

std::optional<Heading> heading_between(MapPosition from, MapPosition to) {
    const double d = distance(from, to);
    // Written as a negation so that a NaN distance also gives no heading.
    if (!(d > 0.0)) return std::nullopt;
    return Heading{(to.x - from.x) / d, (to.y - from.y) / d};
}

OffsetMode offset_mode(float y_offset) {
    if (y_offset > 0.0f) return OffsetMode::Behind;
    if (y_offset < 0.0f) return OffsetMode::Ahead;
    return OffsetMode::None;
}

MapPosition cross_offset(MapPosition centre, std::optional<Heading> heading, double x_offset) {
    if (!heading || x_offset == 0.0) return centre;
    // The left normal of (ux, uy) is (-uy, ux): heading north with x_offset 2 moves the centre 2
    // units west.
    return {centre.x - x_offset * heading->uy, centre.y + x_offset * heading->ux};
}

MapPosition ahead_of(MapPosition antenna, std::optional<Heading> heading, double y_offset) {
    if (!heading) return antenna;
    // y_offset is negative here, so subtracting it moves forward; with y_offset -1.5 and heading
    // east, x grows by 1.5.
    return {antenna.x - y_offset * heading->ux, antenna.y - y_offset * heading->uy};
}

TrackHistory::Placement TrackHistory::place(MapPosition start, MapPosition antenna, double y_offset) {
    if (m_count == 0) m_entries[m_count++] = {start, 0.0};
    append(antenna);
    // Appending adds at most one entry, so 41 entries still fit the array before the oldest 11 go.
    if (m_count > kKeptEntries) drop_before(kDroppedAtOnce);

    const double total_walked = total();
    if (y_offset > total_walked) return extrapolate_back(y_offset);

    std::size_t k = 1;
    while (total_walked - m_entries[k].distance > y_offset) ++k;
    // Distance back from entry k along its segment. For example, with distances 0, 3, 7 and
    // y_offset 5, k is 1 and back is 5 - 4 = 1, so the point lies 1 unit before entry 1 on a
    // segment of length 3.
    const double back = y_offset - (total_walked - m_entries[k].distance);
    const Placement placed = along_segment(m_entries[k - 1].position, m_entries[k].position, back);
    // The entry before k is kept, because it opens the segment in use.
    if (k > kDroppedAtOnce) drop_before(k - 1);
    return placed;
}

void TrackHistory::append(MapPosition antenna) {
    const Entry& last = m_entries[m_count - 1];
    const double d = distance(last.position, antenna);
    // A standing antenna adds no segment: a segment of no length has no heading to follow.
    if (!(d > 0.0)) return;
    m_entries[m_count++] = {antenna, last.distance + d};
}

void TrackHistory::drop_before(std::size_t first) {
    const double walked_before = m_entries[first].distance;
    for (std::size_t i = first; i < m_count; ++i) {
        m_entries[i - first] = {m_entries[i].position, m_entries[i].distance - walked_before};
    }
    m_count -= first;
}

TrackHistory::Placement TrackHistory::extrapolate_back(double y_offset) const {
    // Shorter than the offset: continue the first segment backwards beyond where Logging began.
    if (m_count < 2) return {m_entries[m_count - 1].position, std::nullopt};
    const MapPosition a = m_entries[0].position;
    const MapPosition b = m_entries[1].position;
    const double s = distance(a, b);
    // With a = (0,0), b = (0,2), total 5 and y_offset 8, beyond is 1.5, which gives (0,-3): 3
    // units behind a, 8 along the track from the antenna.
    const double beyond = (y_offset - total()) / s;
    return {{a.x - (b.x - a.x) * beyond, a.y - (b.y - a.y) * beyond}, heading_between(a, b)};
}

MapPosition sensor_position(OffsetMode mode, TrackHistory& history, MapPosition start, MapPosition antenna,
                            std::optional<Heading> heading, double x_offset, double y_offset) {
    switch (mode) {
        case OffsetMode::Ahead: return cross_offset(ahead_of(antenna, heading, y_offset), heading, x_offset);
        case OffsetMode::Behind: {
            const TrackHistory::Placement placed = history.place(start, antenna, y_offset);
            // A placement with no heading falls back to the last known direction of travel.
            return cross_offset(placed.centre, placed.heading ? placed.heading : heading, x_offset);
        }
        case OffsetMode::None: break;
    }
    return cross_offset(antenna, heading, x_offset);
}

}  // namespace zel

#include "export/positions/reading_placer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "export/positions/sensor_track.h"
#include "gps/coordinates/inverse_utm.h"
#include "gps/coordinates/utm.h"
#include "gps/fix/coordinate_texts.h"
#include "gps/fix/fix_motion.h"

namespace zel {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// Ticks are milliseconds that wrap after about 49.7 days: the distance from one to another is
// their wrapped difference, negative when `to` came first.
std::int64_t ticks_from(platform::Tick from, platform::Tick to) { return static_cast<std::int32_t>(to - from); }

std::int64_t age_limit_ms(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return std::llround(std::min(seconds * 1000.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

struct LayerZone {
    int zone = 0;
    Hemisphere hemisphere = Hemisphere::North;
};

// A fix taken, with every sensor placed for it, in metres of the layer zone, and in degrees once
// the layer has a zone.
struct PlacedFix {
    RecordedFix fix;
    std::vector<MapPosition> sensors;
    std::vector<GeographicPosition> degrees;  // empty before the layer's zone is known
};

// Between two fixes a second or so apart the grid is flat far below the printed degrees (under
// 1e-12 degrees for metres apart), so a reading's degrees are interpolated between its sensor's
// degrees at the two fixes, not projected back from its grid position: the inverse projection of
// every reading was a sixth of the export. A step across the antimeridian takes the short way.
GeographicPosition interpolated_degrees(GeographicPosition from, GeographicPosition to, double t) {
    double step = to.longitude - from.longitude;
    if (step > 180.0) step -= 360.0;
    if (step < -180.0) step += 360.0;
    double longitude = from.longitude + t * step;
    if (longitude > 180.0) longitude -= 360.0;
    if (longitude < -180.0) longitude += 360.0;
    return {from.latitude + t * (to.latitude - from.latitude), longitude};
}

// A reading in ticket order; its placement once settled, while an earlier ticket still waits.
struct Queued {
    std::uint64_t ticket = 0;
    platform::Tick tick = 0;
    int sensor = 0;
    std::optional<Placement> placement;
};

// Readings in ticket order in a vector used from a moving front: a deque of entries this large
// allocated for nearly every reading, where this reuses its storage once the queue has drained.
class ReadingQueue {
public:
    bool empty() const { return m_front == m_items.size(); }
    Queued& front() { return m_items[m_front]; }
    void pop_front() {
        if (++m_front == m_items.size()) {
            m_items.clear();
            m_front = 0;
        }
    }
    // A new reading at the back, made in place: a queued reading is large enough for its moves
    // to show. The reference holds until the queue next changes.
    Queued& push_back(std::uint64_t ticket, platform::Tick tick, int sensor) {
        // A queue that never drains (no fix for long) is compacted now and then.
        if (m_front >= 1024 && 2 * m_front >= m_items.size()) {
            m_items.erase(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_front));
            m_front = 0;
        }
        Queued& q = m_items.emplace_back();
        q.ticket = ticket;
        q.tick = tick;
        q.sensor = sensor;
        return q;
    }
    auto begin() { return m_items.begin() + static_cast<std::ptrdiff_t>(m_front); }
    auto end() { return m_items.end(); }

private:
    std::vector<Queued> m_items;
    std::size_t m_front = 0;
};

std::optional<double> interpolated_utc(const RecordedFix& before, const RecordedFix& after, double t) {
    if (!before.utc_seconds || !after.utc_seconds) return std::nullopt;
    double span = *after.utc_seconds - *before.utc_seconds;
    if (span < 0.0) span += kSecondsPerDay;  // midnight lies between the two
    const double utc = *before.utc_seconds + t * span;
    return utc >= kSecondsPerDay ? utc - kSecondsPerDay : utc;
}

}  // namespace

struct ReadingPlacer::Impl {
    Impl(PlacerSettings s, Settled on_settled)
        : settings(std::move(s)),
          settled(std::move(on_settled)),
          max_age(age_limit_ms(settings.max_fix_age_s)),
          track(make_track(settings)) {}

    static SensorTrack make_track(const PlacerSettings& s) {
        const LengthUnit unit = units_setting_unit(s.units);
        std::vector<double> cross;
        for (const double offset : s.sensor_cross_offsets) cross.push_back(to_metres(offset, unit));
        return SensorTrack(to_metres(s.x_offset, unit), to_metres(s.y_offset, unit), std::move(cross),
                           to_metres(kMaxFixJump, unit));
    }

    void add_fix(const RecordedFix& fix);
    std::uint64_t add_reading(platform::Tick tick, int sensor);
    void break_track();
    void finish();

    bool valid_sensor(int sensor) const {
        return sensor >= 0 && static_cast<std::size_t>(sensor) < settings.sensor_cross_offsets.size();
    }
    MapPosition layer_position(const RecordedFix& fix);
    Placement unplaced(int sensor, const PlacedFix* nearest, std::int64_t distance_ms) const;
    Placement between(const PlacedFix& before, const PlacedFix& after, platform::Tick tick, int sensor) const;
    // Whether two sensors lie on one spot at both fixes (degrees follow from the spot).
    static bool same_spot(const PlacedFix& a, const PlacedFix& b, int sensor, int other);
    void give_up_waiting();
    void expire(platform::Tick now);
    void flush();

    PlacerSettings settings;
    Settled settled;
    std::int64_t max_age;
    SensorTrack track;
    std::optional<LayerZone> layer;  // none until the first geographic fix
    // The last two fixes of the current track: a reading is placed between the last and the next,
    // or, when its tick came a little before the last fix's, between the two.
    std::optional<PlacedFix> earlier;
    std::optional<PlacedFix> last;
    PlacedFix spare;  // the storage of a fix no longer needed, for the next one
    ReadingQueue queue;
    // No reading waits with a tick before this; it may lie before all of them once they are placed.
    std::optional<platform::Tick> earliest_waiting;
    std::uint64_t next_ticket = 0;
};

// A fix in another zone than the layer's is projected into the layer's zone, and one across the
// equator takes the layer's false northing, so that every position of the layer is one grid.
MapPosition ReadingPlacer::Impl::layer_position(const RecordedFix& fix) {
    if (fix.grid) return {fix.easting, fix.northing};
    if (!layer) layer = LayerZone{fix.zone, hemisphere_of(fix.latitude)};
    UtmPosition p{fix.zone, fix.northing, fix.easting};
    if (fix.zone != layer->zone) p = transverse_mercator(fix.latitude, fix.longitude, layer->zone);
    if (hemisphere_of(fix.latitude) != layer->hemisphere) {
        p.northing += layer->hemisphere == Hemisphere::South ? kUtm.false_northing_south : -kUtm.false_northing_south;
    }
    return {p.easting, p.northing};
}

Placement ReadingPlacer::Impl::unplaced(int sensor, const PlacedFix* nearest, std::int64_t distance_ms) const {
    Placement p;
    p.sensor = sensor;
    if (layer) {
        p.zone = layer->zone;
        p.southern = layer->hemisphere == Hemisphere::South;
    }
    if (nearest != nullptr) {
        p.fix = nearest->fix;
        p.fix_age_s = static_cast<double>(std::llabs(distance_ms)) / 1000.0;
    }
    return p;
}

Placement ReadingPlacer::Impl::between(const PlacedFix& before, const PlacedFix& after, platform::Tick tick,
                                       int sensor) const {
    const std::int64_t span = ticks_from(before.fix.tick, after.fix.tick);
    const std::int64_t since = ticks_from(before.fix.tick, tick);
    const std::int64_t until = span - since;
    const bool before_nearer = since <= until;
    if (since > max_age || until > max_age) {
        return before_nearer ? unplaced(sensor, &before, since) : unplaced(sensor, &after, until);
    }
    Placement p = unplaced(sensor, before_nearer ? &before : &after, before_nearer ? since : until);
    const double t = span > 0 ? static_cast<double>(since) / static_cast<double>(span) : 0.0;
    const MapPosition from = before.sensors[static_cast<std::size_t>(sensor)];
    const MapPosition to = after.sensors[static_cast<std::size_t>(sensor)];
    p.placed = true;
    p.easting = from.x + t * (to.x - from.x);
    p.northing = from.y + t * (to.y - from.y);
    if (layer) {
        const auto s = static_cast<std::size_t>(sensor);
        const GeographicPosition g =
            !before.degrees.empty() && !after.degrees.empty()
                ? interpolated_degrees(before.degrees[s], after.degrees[s], t)
                : utm_to_geographic(p.easting, p.northing, layer->zone, layer->hemisphere);
        p.geographic = true;
        p.latitude = g.latitude;
        p.longitude = g.longitude;
    }
    p.utc_seconds = interpolated_utc(before.fix, after.fix, t);
    return p;
}

bool ReadingPlacer::Impl::same_spot(const PlacedFix& a, const PlacedFix& b, int sensor, int other) {
    const auto s = static_cast<std::size_t>(sensor);
    const auto o = static_cast<std::size_t>(other);
    return a.sensors[s] == a.sensors[o] && b.sensors[s] == b.sensors[o];
}

void ReadingPlacer::Impl::add_fix(const RecordedFix& fix) {
    // One receiver's fixes come in tick order; one that does not has nothing to interpolate with.
    if (last && ticks_from(last->fix.tick, fix.tick) < 0) return;
    PlacedFix& placed = spare;
    if (!track.place(layer_position(fix), placed.sensors)) return;
    placed.fix = fix;
    placed.degrees.clear();
    if (layer) {
        // Sensors without a cross offset of their own lie on the same spot: it is projected back once.
        for (std::size_t s = 0; s < placed.sensors.size(); ++s) {
            const MapPosition& sensor = placed.sensors[s];
            if (s > 0 && sensor == placed.sensors[s - 1])
                placed.degrees.push_back(placed.degrees.back());
            else
                placed.degrees.push_back(utm_to_geographic(sensor.x, sensor.y, layer->zone, layer->hemisphere));
        }
    }
    // A reading's sensors come one after another with its tick; those on one spot at both fixes are
    // placed alike, so the placement of the one before is taken over.
    const Queued* before = nullptr;
    for (Queued& q : queue) {
        if (q.placement || ticks_from(q.tick, fix.tick) < 0) continue;
        if (before && before->tick == q.tick && same_spot(*last, placed, before->sensor, q.sensor)) {
            q.placement = before->placement;
            q.placement->sensor = q.sensor;
        } else {
            q.placement = between(*last, placed, q.tick, q.sensor);
        }
        before = &q;
    }
    std::optional<PlacedFix> gone = std::exchange(earlier, std::exchange(last, std::move(placed)));
    if (gone) spare = std::move(*gone);
    flush();
}

std::uint64_t ReadingPlacer::Impl::add_reading(platform::Tick tick, int sensor) {
    const std::uint64_t ticket = next_ticket++;
    Queued& q = queue.push_back(ticket, tick, sensor);
    if (!valid_sensor(sensor) || !last) {
        q.placement = unplaced(sensor, last ? &*last : nullptr, last ? ticks_from(last->fix.tick, tick) : 0);
    } else if (const std::int64_t since = ticks_from(last->fix.tick, tick); since > max_age) {
        q.placement = unplaced(sensor, &*last, since);
    } else if (since < 0) {
        // Two ports' sentences may be handled a little out of their ticks' order.
        const bool after_earlier = earlier && ticks_from(earlier->fix.tick, tick) >= 0;
        q.placement = after_earlier ? between(*earlier, *last, tick, sensor) : unplaced(sensor, &*last, since);
    }
    if (!q.placement && (!earliest_waiting || ticks_from(q.tick, *earliest_waiting) > 0)) earliest_waiting = q.tick;
    expire(tick);
    flush();
    return ticket;
}

// A reading waits for the fix after it only while that fix could still come within the maximum
// age: once a later reading lies further on than that, so would any fix still to come.
// The earliest tick waiting tells whether any reading is due, without going through them all.
void ReadingPlacer::Impl::expire(platform::Tick now) {
    if (!earliest_waiting || ticks_from(*earliest_waiting, now) <= max_age) return;
    earliest_waiting.reset();
    for (Queued& q : queue) {
        if (q.placement) continue;
        if (ticks_from(q.tick, now) > max_age)
            q.placement = unplaced(q.sensor, &*last, ticks_from(last->fix.tick, q.tick));
        else if (!earliest_waiting || ticks_from(q.tick, *earliest_waiting) > 0) earliest_waiting = q.tick;
    }
}

void ReadingPlacer::Impl::give_up_waiting() {
    for (Queued& q : queue) {
        if (!q.placement) q.placement = unplaced(q.sensor, &*last, ticks_from(last->fix.tick, q.tick));
    }
}

void ReadingPlacer::Impl::break_track() {
    give_up_waiting();
    flush();
    earlier.reset();
    last.reset();
    track.restart();
}

void ReadingPlacer::Impl::finish() {
    give_up_waiting();
    flush();
}

void ReadingPlacer::Impl::flush() {
    while (!queue.empty() && queue.front().placement) {
        if (settled) settled(queue.front().ticket, *queue.front().placement);
        queue.pop_front();
    }
}

ReadingPlacer::ReadingPlacer(PlacerSettings settings, Settled settled)
    : m_impl(std::make_shared<Impl>(std::move(settings), std::move(settled))) {}

void ReadingPlacer::add_fix(const RecordedFix& fix) { m_impl->add_fix(fix); }

std::uint64_t ReadingPlacer::add_reading(platform::Tick tick, int sensor) { return m_impl->add_reading(tick, sensor); }

void ReadingPlacer::break_track() { m_impl->break_track(); }

void ReadingPlacer::finish() { m_impl->finish(); }

}  // namespace zel

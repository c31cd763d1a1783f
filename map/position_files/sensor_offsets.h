#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "map/position_files/replay_type.h"
#include "map/position_files/sentence_position.h"

namespace zel {

// Turns a sequence of antenna positions into sensor positions: the sensor lies X to the left of
// the direction of travel and Y behind the antenna. With Y behind (Y > 0) the sensor is found on
// the walked track itself, so it follows the antenna round corners; otherwise it is placed along
// the heading from the previous position. The first position of a sequence only starts it.
class SensorOffsets {
public:
    explicit SensorOffsets(GpsOffsets offsets);

    std::optional<MapPoint> next(MapPoint antenna);

private:
    struct Heading {
        double ux = 0.0;
        double uy = 0.0;
    };
    struct HistoryEntry {
        MapPoint point;
        double along = 0.0;  // distance walked from the first entry
    };
    // Enough for the longest history: 40 entries and the one appended before trimming.
    static constexpr std::size_t kHistorySize = 41;
    static constexpr std::size_t kTrimAbove = 40;
    static constexpr std::size_t kTrimCount = 11;

    MapPoint along_heading(MapPoint antenna);
    MapPoint on_track(MapPoint antenna);
    void append(MapPoint antenna);
    void drop_front(std::size_t count);
    double total() const { return m_history[m_count - 1].along; }
    MapPoint sideways(MapPoint centre) const;
    void set_heading(MapPoint from, MapPoint to);

    double m_x;
    double m_y;
    std::optional<MapPoint> m_previous;
    // The last known heading: a position that did not move keeps it.
    Heading m_heading;
    std::array<HistoryEntry, kHistorySize> m_history{};
    std::size_t m_count = 0;
};

}  // namespace zel

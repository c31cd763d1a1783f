#pragma once

#include <optional>

#include "gps/fix/sensor_position.h"
#include "map/position_files/replay_type.h"

namespace zel {

// Turns a replayed sequence of antenna positions into the sensor positions a live run would have
// saved for them, with the same placement. The first position plays the fix before Logging
// began: it starts the heading and the track history and gives no sensor position.
class SensorOffsets {
public:
    explicit SensorOffsets(GpsOffsets offsets);

    std::optional<MapPosition> next(MapPosition antenna);

private:
    double m_x;
    double m_y;
    OffsetMode m_mode;
    std::optional<MapPosition> m_previous;
    std::optional<Heading> m_heading;  // the last direction of travel; kept while standing still
    TrackHistory m_history;
};

}  // namespace zel

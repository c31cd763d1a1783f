#pragma once

// The sensors' positions at each fix, placed as the live fix handling places its one sensor: the
// same jump test, the heading kept while standing still, and `sensor_position` with a track
// history per sensor, each sensor's cross-line offset added to the X offset. Lengths are metres
// here: the placement scales with its unit, so only the jump limit is converted.

#include <optional>
#include <vector>

#include "gps/fix/sensor_position.h"

namespace zel {

class SensorTrack {
public:
    // Offsets and the jump limit in metres; one cross-line offset per sensor.
    SensorTrack(double x_offset, double y_offset, std::vector<double> cross_offsets, double max_jump);

    // Every sensor's position for the antenna at a new fix, into `sensors`; false, and `sensors`
    // untouched, when the fix jumped further from the last one taken than a receiver can move, as
    // the live handling discards it.
    bool place(MapPosition antenna, std::vector<MapPosition>& sensors);

    // Logging begins again after a gap: the track histories start afresh, while the heading and
    // the last fix taken go on, as they do over a pause.
    void restart();

private:
    double m_x;
    double m_y;
    std::vector<double> m_cross;
    double m_max_jump;
    OffsetMode m_mode;
    std::vector<TrackHistory> m_histories;
    std::optional<MapPosition> m_previous;
    std::optional<Heading> m_heading;
};

}  // namespace zel

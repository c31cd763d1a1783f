#pragma once

// The rules the entry dialogs apply to what was typed, apart from any window: validations,
// the limits of a channel group, the speed-bar factor and the proposal for the next line.

#include <optional>

namespace zel {

// Map scale and grid interval while the operator types: each correction is written back.
struct MapScaleEdit {
    double scale = 0.0;
    double interval = 0.0;
    bool scale_corrected = false;
    bool interval_corrected = false;
};
// A scale below 1 becomes 1; an interval below 0 becomes 0; an interval so small that the map
// would show more than 20 grid lines becomes scale / 20.
MapScaleEdit correct_map_scale_edit(double scale, double interval);

// The minimum and maximum of a channel group as typed.
struct GroupLimits {
    float minimum = 0.0f;
    float maximum = 0.0f;
};
enum class LimitRange { Open, Clamped };  // Clamped: each limit within -9000..9000
// A maximum not above the minimum becomes the minimum + 100. Where the float cannot hold that
// step (a huge minimum) there are no valid limits, and the caller keeps the old ones rather than
// store a range of width 0, which would give infinite factors and a settings file that no
// longer loads.
std::optional<GroupLimits> checked_group_limits(float minimum, float maximum, LimitRange range);

// Pixels per speed unit; none for a maximum not above the minimum, which would make the factor
// infinite or negative (and the settings file unloadable).
std::optional<float> speed_bar_factor(int profile_width, float speed_minimum, float maximum);

// What the New Line dialog proposes.
enum class Sequence : int { Alternate = 0, OneWay = 1 };
struct LineProposal {
    double start_station = 0.0;
    double station_increment = 0.0;
    int direction = 0;  // 0 West, 1 South, 2 North, 3 East
};
struct WalkedLine {
    double start_station = 0.0;    // the stored start station
    double current_station = 0.0;  // where the last line ended
    double station_increment = 0.0;
    int direction = 0;
};
// One way: the next line starts where the last one started and runs the same way. Alternate: it
// starts where the last one ended and runs back (West and East, South and North swap).
LineProposal propose_line(Sequence sequence, const WalkedLine& last);

}  // namespace zel

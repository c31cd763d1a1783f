/*
 * Applies the entry dialogs' rules to typed values as pure functions. Each returns a corrected
 * copy or nothing, and the calling dialog decides what to write back or keep.
 */
#include "display/entry_dialogs/entry_rules.h"

#include <algorithm>

namespace zel {

namespace {
constexpr float kGroupLimit = 9000.0f;
constexpr float kMinimumSpan = 100.0f;
constexpr double kMostGridLines = 20.0;
}  // namespace

MapScaleEdit correct_map_scale_edit(double scale, double interval) {
    MapScaleEdit e{scale, interval};
    if (e.scale < 1.0) {
        e.scale = 1.0;
        e.scale_corrected = true;
    }
    if (e.interval < 0.0) {
        e.interval = 0.0;
        e.interval_corrected = true;
    }
    // Example: scale 1000 with interval 10 would give 100 lines, more than 20, so the interval
    // becomes 1000 / 20 = 50. An interval of 0 skips this test, so it never divides by zero.
    if (e.interval > 0.0 && e.scale / e.interval > kMostGridLines) {
        e.interval = e.scale / kMostGridLines;
        e.interval_corrected = true;
    }
    return e;
}

std::optional<GroupLimits> checked_group_limits(float minimum, float maximum, LimitRange range) {
    if (range == LimitRange::Clamped) {
        minimum = std::clamp(minimum, -kGroupLimit, kGroupLimit);
        maximum = std::clamp(maximum, -kGroupLimit, kGroupLimit);
    }
    if (maximum <= minimum) maximum = minimum + kMinimumSpan;
    // With a minimum of huge magnitude (only reachable with Open), adding 100 rounds away and
    // leaves the maximum equal to the minimum. A NaN limit also fails here.
    if (!(maximum > minimum)) return std::nullopt;
    return GroupLimits{minimum, maximum};
}

std::optional<float> speed_bar_factor(int profile_width, float speed_minimum, float maximum) {
    if (!(maximum > speed_minimum)) return std::nullopt;
    return static_cast<float>(profile_width) / (maximum - speed_minimum);
}

LineProposal propose_line(Sequence sequence, const WalkedLine& last) {
    if (sequence == Sequence::OneWay) return {last.start_station, last.station_increment, last.direction};
    // 3 - direction swaps 0 West with 3 East and 1 South with 2 North.
    return {last.current_station, -last.station_increment, 3 - last.direction};
}

}  // namespace zel

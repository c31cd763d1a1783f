/*
 * Computes the values that follow from the loaded settings and the layout sizes: channel group
 * scales, the fix and reading intervals, station values, the current-position symbol and the map
 * scroll sizes. Every conversion to int goes through truncate_to_int or saturate, so any number
 * read from a settings file gives a defined int.
 */
#include "core/settings/derived_settings.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace zel {
namespace {

// Truncation toward zero that stays defined for any value a settings file can hold.
int truncate_to_int(double value) {
    if (std::isnan(value)) return 0;
    // Values at or above the int maximum, infinity included, take that maximum instead of an
    // undefined conversion.
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int saturate(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

double increment_of_mode(const Settings& s, int survey_mode) {
    // A survey mode outside the three-element array falls back to the first mode's increment.
    if (survey_mode < 0 || survey_mode >= static_cast<int>(s.station_increment.size())) return s.station_increment[0];
    return s.station_increment[static_cast<std::size_t>(survey_mode)];
}

}  // namespace

ChannelGroupScale channel_group_scale(float minimum, float maximum, const LayoutSizes& layout) {
    // The factor is the pixel height over the span from minimum to maximum, for example 0..500 at
    // profile height 231 gives 0.462 pixels per unit.
    float span = maximum - minimum;
    return {static_cast<float>(layout.profile_height) / span, static_cast<float>(layout.bar_height) / span};
}

int min_fix_interval_ms(int max_gps_display) {
    // Index 0 gives 910 ms and index 1 gives 410 ms; the 64-bit product keeps a large index from
    // overflowing before saturation.
    return saturate(910 - 500 * static_cast<std::int64_t>(max_gps_display));
}

CurrentSymbol current_symbol(int size) {
    const auto n = static_cast<std::int64_t>(size);
    // Sizes above 4 take the largest cross, box 19 and half 9; size 4 gives box 2 * 4 + 7 = 15 and
    // half 7.
    if (n > 4) return {19, 9};
    return {saturate(2 * n + 7), saturate(n + 3)};
}

DerivedSettings derive_settings(const Settings& s, const LayoutSizes& layout) {
    DerivedSettings d;
    d.group1 = channel_group_scale(s.profile_min, s.profile_max, layout);
    d.group2 = channel_group_scale(s.profile2_min, s.profile2_max, layout);
    d.min_fix_interval_ms = min_fix_interval_ms(s.max_gps_display);
    d.speed_bar_scale = static_cast<float>(layout.profile_width) / (s.speed_max - s.speed_min);
    d.working_survey_mode = s.survey_mode;
    d.reading_interval_ms = truncate_to_int(s.reading_interval * 1000.0f);
    d.current_station = s.start_station;
    d.station_increment = increment_of_mode(s, s.survey_mode);

    const CurrentSymbol symbol = current_symbol(s.map_symbol_size[0]);
    d.current_symbol_box = symbol.box;
    d.current_symbol_half = symbol.half;

    // The sum in single precision, the products in double precision.
    float percent = static_cast<float>(s.map_scroll_margin) * 5.0f + 10.0f;
    // Setting 1 gives 15 percent; at profile width 231 that is 34.65, truncated to 34 pixels, and
    // the step becomes 54.
    d.map_scroll_margin =
        truncate_to_int(static_cast<double>(percent) * 0.01 * static_cast<double>(layout.profile_width));
    d.map_scroll_step = saturate(static_cast<std::int64_t>(d.map_scroll_margin) + 20);
    return d;
}

}  // namespace zel

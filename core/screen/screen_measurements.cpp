/*
 * Derives the window's working size and its x, y and font scale factors from the client size, and
 * scales base layout pixels by them. Quarter-VGA screens keep every factor at 1. Other screens
 * scale x and y from the working size against a 240x320 or 320x240 base, and double their fonts.
 */
#include "core/screen/screen_measurements.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ui/screen.h"

namespace zel {

int scaled(double k, double s) {
    const double product = std::trunc(k * s);
    // A NaN product gives 0 rather than an undefined conversion; a product beyond the int range
    // clamps to its limit.
    if (std::isnan(product)) return 0;
    return static_cast<int>(std::clamp(product, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

Orientation orientation_of(platform::Size client) {
    return client.height >= client.width ? Orientation::Portrait : Orientation::Landscape;
}

ScreenClass screen_class_of(platform::Size client) {
    const int larger = std::max(client.width, client.height);
    // The larger side decides, so 240x320 and 320x240 are both quarter-VGA and 480x640 is VGA.
    if (larger <= 399) return ScreenClass::QuarterVga;
    if (larger <= 700) return ScreenClass::Vga;
    return ScreenClass::Larger;
}

ScreenMeasurements measure_screen(platform::Size client) {
    ScreenMeasurements m;
    m.orientation = orientation_of(client);
    m.screen_class = screen_class_of(client);
    if (m.quarter_vga()) {
        m.working = m.portrait() ? platform::Size{240, 320} : platform::Size{320, 240};
        return m;
    }
    m.working = {client.width, client.height + 36};
    m.sf = 2.0;
    const double base_width = m.portrait() ? 240.0 : 320.0;
    const double base_height = m.portrait() ? 320.0 : 240.0;
    // A 480x604 portrait client works at 480x640, so sx = 480 / 240 = 2.0 and sy = 640 / 320 =
    // 2.0.
    m.sx = m.working.width / base_width;
    m.sy = m.working.height / base_height;
    return m;
}

FontHeights font_heights(const ScreenMeasurements& m) {
    return {m.f(13), m.f(13), m.f(12)};
}

platform::FontRequest system_font(const ScreenMeasurements& m) {
    const platform::FontRequest& base = platform::kDefaultUiFont;
    return {base.family, m.f(base.height), base.weight};
}

int level_bar_width(const ScreenMeasurements& m) { return m.x(32); }

// At sx 2.0, x(32) is 64 and the half width is (64 - 2) / 2 = 31.
int level_bar_half_width(const ScreenMeasurements& m) { return (level_bar_width(m) - 2) / 2; }

}  // namespace zel

#include "gps/gps_monitor/monitor_layout.h"

namespace zel {

namespace {

struct Base {
    platform::Rect list;
    int first_button_x;
    int button_width;
};

// The landscape list's height follows the horizontal scale, as the window has always done.
Base base_of(const ScreenMeasurements& m) {
    if (m.portrait())
        return {platform::Rect::from_size(m.x(4), m.y(4), m.x(232), m.y(256)), m.x(4), m.x(76)};
    return {platform::Rect::from_size(m.x(10), m.y(10), m.x(300), m.x(170)), m.x(10), m.x(98)};
}

}  // namespace

MonitorLayout monitor_layout(const ScreenMeasurements& m, int window_height) {
    const Base base = base_of(m);
    MonitorLayout layout;
    layout.list = base.list;
    layout.edit = platform::Rect::from_size(base.list.left, window_height - m.y(54), base.list.width(), m.y(22));
    const int top = window_height - m.y(28);
    const int height = m.y(24);
    // "&Pause", "&Send" and "E&xit" side by side; "&Go" takes the place of "&Pause".
    for (int i = 1; i < kMonitorButtons; ++i) {
        const int x = base.first_button_x + (i - 1) * (base.button_width + m.x(2));
        layout.buttons[static_cast<std::size_t>(i)] = platform::Rect::from_size(x, top, base.button_width, height);
    }
    layout.buttons[static_cast<std::size_t>(MonitorButton::Go)] = layout.buttons[static_cast<std::size_t>(MonitorButton::Pause)];
    return layout;
}

}  // namespace zel

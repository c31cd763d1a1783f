/*
 * Computes monitor_layout from measure_screen for four client sizes, two portrait and two
 * landscape, and checks the list, the command edit and the button row. In 240x320 the list spans
 * 232 pixels from x 4, and the edit sits below it at y 266. Three 76-pixel buttons with 2-pixel
 * gaps fill the same 232 pixels, at x 4, 82 and 160.
 */
#include "gps/gps_monitor/monitor_layout.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

using platform::Rect;

TEST(MonitorLayout, ListEditAndButtonsFollowTheScreen) {
    struct Case {
        platform::Size client;
        Rect list;
        Rect edit;
        Rect pause;
        Rect send;
        Rect exit;
    };
    const Case cases[] = {
        {{240, 320}, Rect::from_size(4, 4, 232, 256), Rect::from_size(4, 266, 232, 22), Rect::from_size(4, 292, 76, 24),
         Rect::from_size(82, 292, 76, 24), Rect::from_size(160, 292, 76, 24)},
        // The landscape list's height scales horizontally.
        {{320, 240}, Rect::from_size(10, 10, 300, 170), Rect::from_size(10, 186, 300, 22),
         Rect::from_size(10, 212, 98, 24), Rect::from_size(110, 212, 98, 24), Rect::from_size(210, 212, 98, 24)},
        // sx 2, sy 676 / 320: each product truncated on its own.
        {{480, 640}, Rect::from_size(8, 8, 464, 540), Rect::from_size(8, 562, 464, 46), Rect::from_size(8, 617, 152, 50),
         Rect::from_size(164, 617, 152, 50), Rect::from_size(320, 617, 152, 50)},
        {{640, 480}, Rect::from_size(20, 21, 600, 340), Rect::from_size(20, 400, 600, 47),
         Rect::from_size(20, 456, 196, 51), Rect::from_size(220, 456, 196, 51), Rect::from_size(420, 456, 196, 51)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.client.width) + "x" + std::to_string(c.client.height));
        const ScreenMeasurements m = measure_screen(c.client);
        const MonitorLayout l = monitor_layout(m, m.height());
        EXPECT_EQ(l.list, c.list);
        EXPECT_EQ(l.edit, c.edit);
        EXPECT_EQ(l.buttons[static_cast<std::size_t>(MonitorButton::Pause)], c.pause);
        // Pause and Go share one place, since the window shows only one of them at a time.
        EXPECT_EQ(l.buttons[static_cast<std::size_t>(MonitorButton::Go)], c.pause);
        EXPECT_EQ(l.buttons[static_cast<std::size_t>(MonitorButton::Send)], c.send);
        EXPECT_EQ(l.buttons[static_cast<std::size_t>(MonitorButton::Exit)], c.exit);
    }
}

}  // namespace
}  // namespace zel

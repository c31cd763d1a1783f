#pragma once

// Where the Monitor GPS window puts its list, its edit and its four buttons.

#include <array>

#include "core/screen/screen_measurements.h"
#include "platform/gfx/geometry.h"

namespace zel {

enum class MonitorButton { Go, Pause, Send, Exit };
inline constexpr int kMonitorButtons = 4;

struct MonitorLayout {
    platform::Rect list;
    platform::Rect edit;
    std::array<platform::Rect, kMonitorButtons> buttons;  // by MonitorButton; "&Go" lies over "&Pause"
};

// For the window's height; every product of a base size and a scale factor is truncated alone.
MonitorLayout monitor_layout(const ScreenMeasurements& m, int window_height);

}  // namespace zel

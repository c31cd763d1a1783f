#pragma once

// The Monitor GPS window (class "MonitorGPSWnd"): lists every line the GPS receiver sends,
// pauses and resumes the listing, and sends the receiver a typed command. It is created hidden
// with the main window and shown by the start screen's "Mo&nitor GPS"; "E&xit" closes the GPS
// port, ends the monitor's reader and hides it again.

#include "platform/ui/user_data.h"
#include "platform/ui/window.h"
#include "platform/ui/window_class.h"

namespace zel {

struct ProgramState;

inline constexpr const char* kMonitorGpsWndClassName = "MonitorGPSWnd";
inline constexpr const char* kMonitorGpsWndTitle = "Monitor GPS";
inline constexpr int kMonitorGpsWndId = 3;
inline constexpr const char* kInitialGpsMessage = "$PASHS,NME,POS,A,ON";

namespace monitor_id {
inline constexpr int go = 440;
inline constexpr int pause = 441;
inline constexpr int send = 442;
inline constexpr int exit = 443;
inline constexpr int list = 222;
inline constexpr int edit = 452;
}  // namespace monitor_id

const platform::WindowClass& monitor_window_class();

// The window's data, for its creation under the main window.
platform::UserData monitor_window_data(ProgramState& app);

// The start screen's "Mo&nitor GPS": with GPS enabled the GPS port is opened and, if it opened,
// the monitor's reader started; the window is shown in any case.
void open_gps_monitor(platform::Window monitor, ProgramState& app);

}  // namespace zel

#pragma once

// Opening the GPS port from the settings, as the monitor and a logging run both do.

#include "platform/ui/window.h"

namespace zel {

struct ProgramState;

inline constexpr const char* kGpsPortFailedText = "Cannot open GPS port";
inline constexpr const char* kSerialPortCaption = "Serial Port";

// Opens and configures the GPS port; on failure tells the operator in a box owned by `owner`
// and leaves the port closed.
bool open_gps_port(ProgramState& app, platform::Window owner);

}  // namespace zel

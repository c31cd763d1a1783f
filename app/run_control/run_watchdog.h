#pragma once

// The connection watchdog of a run, driven by the run timer (the logging window's timer
// handler carries its steps out).

namespace zel {

struct AppState;

// A new watchdog for the build's instrument family, replacing any earlier one.
void arm_watchdog(AppState& app);

}  // namespace zel

#pragma once

// Leaving a logging run: asked by "E&xit", forced by the connection watchdog.

namespace zel {

struct AppState;

enum class LeaveKind { Asked, Forced };

// True when the run was left (the logging window hidden, the main window in front again); false
// when the operator chose to go on.
bool leave_run(AppState& app, LeaveKind kind);

}  // namespace zel

#pragma once

// The small modal dialogs of a logging run in which the operator types a value.

#include "platform/ui/window.h"

namespace zel {

struct AppState;

enum class EntryDialog { Comment, MapScale, ProfileScale, SpeedBarScale, NewStation, NewLine };

// Runs the dialog owned by owner and returns its end result: 1 for OK where the dialog reports it,
// 0 for Cancel, and for the comment 2 when text typed was cancelled.
int run_entry_dialog(EntryDialog dialog, platform::Window owner, AppState& app);

}  // namespace zel

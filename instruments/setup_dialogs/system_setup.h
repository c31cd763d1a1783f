#pragma once

// The system setup dialog: the instrument's use and configuration, the GPS antenna offsets and
// the G823's sensor offsets.

#include "platform/ui/dialogs/dialog.h"

namespace zel {

struct ProgramState;

// Runs the dialog from `dialog` over owner; 1 for OK, 0 for Cancel or a dialog that cannot run.
int run_system_setup(const platform::DialogTemplate& dialog, platform::Window owner, ProgramState& app);

}  // namespace zel

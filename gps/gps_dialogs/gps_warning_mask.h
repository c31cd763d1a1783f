#pragma once

// The GPS Warning Mask dialog: when the fix indicator blinks red.

#include "platform/ui/dialogs/dialog.h"

namespace zel {

struct ProgramState;

// 1 for OK, 0 for Cancel or a dialog that cannot run.
int run_gps_warning_mask(const platform::DialogTemplate& dialog, platform::Window owner, ProgramState& app);

}  // namespace zel

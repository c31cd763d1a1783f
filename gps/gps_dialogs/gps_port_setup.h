#pragma once

// The GPS Port Setup dialog: GPS on or off, the sentence type, the port's line settings, the fix
// rate shown, and the warning mask.

#include "platform/ui/dialogs/dialog.h"

namespace zel {

struct ProgramState;

// 1 for OK, 0 for Cancel or a dialog that cannot run.
int run_gps_port_setup(const platform::DialogTemplate& dialog, platform::Window owner, ProgramState& app);

}  // namespace zel

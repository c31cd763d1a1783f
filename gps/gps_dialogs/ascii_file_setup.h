#pragma once

// The ASCII File Parameters dialog: where an ASCII position file keeps its coordinates.

#include "platform/ui/dialogs/dialog.h"

namespace zel {

struct ProgramState;

// 1 for OK, 0 for Cancel or a dialog that cannot run.
int run_ascii_file_setup(const platform::DialogTemplate& dialog, platform::Window owner, ProgramState& app);

}  // namespace zel

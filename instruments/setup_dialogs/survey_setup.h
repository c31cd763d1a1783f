#pragma once

// The survey setup dialog: survey mode, reading rate, the EM family's measuring modes and the
// survey geometry.

#include "platform/ui/dialogs/dialog.h"

namespace zel {

struct ProgramState;

// Runs the dialog from `dialog` over owner; 1 for OK, 0 for Cancel or a dialog that cannot run.
int run_survey_setup(const platform::DialogTemplate& dialog, platform::Window owner, ProgramState& app);

}  // namespace zel

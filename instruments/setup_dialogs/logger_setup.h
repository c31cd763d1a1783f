#pragma once

// The logger setup dialog: the instrument's port, units, audio, pause key, soft keyboard,
// coordinates and soft marker, and the EM38-MK2's marker and output ports; and the way back to
// the default settings.

#include "platform/ui/dialogs/dialog.h"

namespace zel {

struct ProgramState;

// Runs the dialog from `dialog` over owner. 0 for OK and Cancel alike, kSettingsReset once the
// settings file is deleted; 0 for a dialog that cannot run.
int run_logger_setup(const platform::DialogTemplate& dialog, platform::Window owner, ProgramState& app);

}  // namespace zel

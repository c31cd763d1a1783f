#pragma once

// The GPS setup dialogs: the port setup of the start screen, and the warning mask, the
// coordinates shown and the ASCII position file's layout of the logging window's menu. Each
// stores its choices on OK and writes the settings file at once; Cancel stores nothing.

#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/window.h"

namespace zel {

struct ProgramState;

enum class GpsDialog { PortSetup, WarningMask, Coordinates, AsciiFile };

// The template the dialog runs from: the port setup has one per orientation.
const platform::DialogTemplate& gps_dialog_template(GpsDialog dialog, const ProgramState& app);

// Runs the dialog owned by owner: 1 for OK, 0 for Cancel or a dialog that cannot run.
int run_gps_dialog(GpsDialog dialog, platform::Window owner, ProgramState& app);

}  // namespace zel

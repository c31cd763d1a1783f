#pragma once

// The Display Coordinates dialog: how positions are shown during data collection.

#include "platform/ui/dialogs/dialog.h"

namespace zel {

struct ProgramState;

// Grid sentences carry no latitude and longitude to show: for them a stored "Geodetic" becomes
// UTM metres, and the list offers the grid units only.
bool grid_sentence_type(int sentence_type_setting);

// 1 for OK, 0 for Cancel or a dialog that cannot run.
int run_coordinates_display(const platform::DialogTemplate& dialog, platform::Window owner, ProgramState& app);

}  // namespace zel

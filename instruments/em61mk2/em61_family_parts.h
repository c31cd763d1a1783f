#pragma once

// What the EM61 and EM61-MK2 families share beyond their readers: the command to the instrument
// and the nulling's display.

#include "instruments/em61mk2/triggered_readers.h"
#include "instruments/family/reading_drawer.h"

namespace zel {

struct ProgramState;

// The command handshake on the open instrument port with the command letter ("H", or the EM61's
// gain letter) and `second`; keeps whether it answered "OK" or "OV". False without an answer.
bool em61_command(ProgramState& program, char second);

// "    Nulling" and "    %2d of %2d" in the reading fields.
void draw_nulling(ReadingDrawer& drawer, int count);

}  // namespace zel

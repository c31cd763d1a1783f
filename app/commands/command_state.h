#pragma once

// What the logging window's commands keep between two commands, on the window thread.

#include "core/catalogue/logging_menu.h"

namespace zel {

struct CommandState {
    bool soft_marker = false;  // a soft-marker key was pressed; the reading handler takes it
    int marker_request = 0;    // 5 while a marker is asked for; the reading handler counts it down
    char em61_gain = 'H';      // EM61: "H" high or "L" low
    PositionFileKind position_file = PositionFileKind::None;  // what the map shows beside the track
};

}  // namespace zel

#pragma once

namespace zel {

// What the operator's commands ask of the next readings; set by the commands and taken by the
// reading handlers, all on the window thread.
struct RunFlags {
    bool soft_marker = false;  // a soft-marker key was pressed; the reading handler takes it
    int marker_request = 0;    // 5 while a marker is asked for; the reading handler counts it down
    char em61_gain = 'H';      // EM61: "H" high or "L" low
};

}  // namespace zel

#pragma once

#include <atomic>

namespace zel {

// What the operator's commands ask of the next readings; set by the commands and taken by the
// reading handlers, all on the window thread.
struct RunFlags {
    // A soft-marker key is held. The EM61-MK2 reader reads it as it frames, from its own thread.
    std::atomic<bool> soft_marker{false};
    // 5 while a marker is asked for; counted down by each reading marked. The G823 reader takes
    // its marks from its own thread.
    std::atomic<int> marker_request{0};
    char em61_gain = 'H';      // EM61: "H" high or "L" low
};

}  // namespace zel

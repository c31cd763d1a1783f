#pragma once

// What the Ferex reading handling keeps on the window thread between frames of a run: which
// probes are present at all (the watchdog marks their fields on a break), which have reported in
// the current cycle, whether a new cycle waits for the profile's step, and the count towards the
// next repaint of the level bars.

#include <array>

namespace zel {

inline constexpr int kFerexProbes = 4;

struct FerexState {
    std::array<bool, kFerexProbes> present{};
    std::array<bool, kFerexProbes> seen{};
    bool new_cycle = false;
    int bar_refresh = 0;  // 0..19: messages since the last repaint of the level bars

    // Run start: a new run learns its probes afresh.
    void reset_for_run() { *this = FerexState{}; }
};

}  // namespace zel

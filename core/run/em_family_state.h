#pragma once

// What the EM family's reading handling keeps on the window thread between frames of a run: the
// frame its meter sends, the channels the run draws and the readings of a station, the record
// decision of the previous frame and the sums of a Manual reading's samples.

#include <array>
#include <cstddef>

#include "core/run/drawn_channels.h"

namespace zel {

// A meter's own period between frames: every EM family meter sends every 91 ms except an EM38
// of the older 7-character frame, which sends every 72 ms (its start probe finds out).
inline constexpr int kEmFramePeriodMs = 91;
inline constexpr int kEm38ShortFramePeriodMs = 72;

// The samples of one Manual reading so far.
struct EmSampling {
    int count = 0;
    float sum_a = 0.0f;
    float sum_b = 0.0f;
    float sum_first = 0.0f;   // the frames' values as read
    float sum_second = 0.0f;
};

struct EmFamilyState {
    // Found at run start: the frame length and the meter's period (the EM38's probe).
    std::size_t frame_length = 12;
    int period_ms = kEmFramePeriodMs;

    // The run's drawn channels and its readings per station (Manual survey mode).
    DrawnChannels drawn;
    int station_readings = 0;   // readings recorded at the current station
    int previous_decision = 0;  // record decision of the previous frame: -1, 0 or 1
    bool manual_sampling = false;
    EmSampling sampling;

    // Run start: the probe and the drawn channels are set afresh by the start itself.
    void reset_for_run() {
        station_readings = 0;
        previous_decision = 0;
        manual_sampling = false;
        sampling = EmSampling{};
    }
};

}  // namespace zel

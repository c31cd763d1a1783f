#pragma once

// How often the instrument readers deliver a sentence and how often the reading handlers beep,
// from the reading interval of the survey setup.

#include "core/build_config.h"
#include "core/run/em_family_state.h"

namespace zel {

struct ProgramState;

struct ReadingTiming {
    int decimation_factor = 1;  // the readers deliver every factor-th sentence
    int beep_interval = 13;     // recorded readings per beep
    float reading_interval = 0.2f;  // seconds; the ICE31 always reads once a second
};

// The timing for the reading interval in `current`; what the type does not pace stays as it is.
// The EM family's meters send every `em_period_ms` (an EM38 of the older frame every 72 ms).
ReadingTiming reading_timing(InstrumentType type, ReadingTiming current, int em_period_ms = kEmFramePeriodMs);

// Recomputes the timing from the settings' reading interval into the readers' decimation, the
// reading handlers' beep interval and, where the type fixes it, the reading interval itself.
void recompute_reading_timing(ProgramState& app);

}  // namespace zel

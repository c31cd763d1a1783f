#pragma once

// The logging window's handling of one F3 sentence: two channel values turned into rows, recorded
// while Logging with the F3 sentence tick, and shown. The F3 does not beep, and its battery field
// is left to the watchdog.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/run/view_mode.h"
#include "instruments/family/reading_steps.h"
#include "platform/clock/clock.h"

namespace zel {

struct ProgramState;

struct F3Shown {
    std::array<std::int16_t, 2> channels{};
    std::array<int, 2> profile_rows{};
    std::array<int, 2> bar_rows{};
    std::optional<StationStep> recorded;       // the reading was written while Logging
    bool marked = false;                       // "M" in the marker field and "MARKER" in reading 4
    std::array<std::string, 2> reading_texts;  // "%7d"
};

// "%7d": a channel's count as the reading fields show it.
std::string f3_count_text(int value);

// One sentence as the reader handed it over (six bytes) and the tick of its frame.
F3Shown handle_f3_reading(ProgramState& program, std::string_view sentence, platform::Tick sentence_tick,
                          ViewMode view);

}  // namespace zel

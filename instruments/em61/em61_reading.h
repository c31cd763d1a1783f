#pragma once

// The logging window's handling of one EM61 frame: the nulling's count, or a measured frame
// decoded, recorded by its kind and survey mode, and shown.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/run/view_mode.h"
#include "instruments/em61mk2/em61mk2_reading.h"
#include "instruments/family/reading_steps.h"

namespace zel {

struct ProgramState;

struct Em61Shown {
    enum class Phase { Nothing, Nulling, Measuring };
    Phase phase = Phase::Nothing;
    int nulling_count = 0;

    std::optional<StationStep> recorded;  // the frame was written while Logging
    ChannelRows rows;  // channels 1 and 2
    char marker = ' ';
    std::string battery_text;               // "B:%5.2fV"
    std::array<std::string, 2> reading_texts;  // "%8.1f", before the profile transform
    std::string gain_text;                  // "Gain: %c"
    bool refresh_battery = false;
};

// One frame as the reader handed it over: 15 characters.
Em61Shown handle_em61_frame(ProgramState& program, std::string_view frame, ViewMode view);

}  // namespace zel

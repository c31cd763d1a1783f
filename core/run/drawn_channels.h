#pragma once

// Which of the eight channels the profile draws during a run of the EM-family types (0 and
// above), worked out at every run start from the shown flags, the survey mode and the EM and
// dipole modes.

#include <array>
#include <optional>

#include "core/build_config.h"

namespace zel {

struct DrawnChannels {
    std::array<bool, 8> drawn{};
    int readings_per_station = 1;     // used in the Manual survey mode
    std::optional<int> shown_group;   // set only where the modes decide it; else left as it was

    bool operator==(const DrawnChannels&) const = default;
};

// survey_mode: 0 Auto, 1 Wheel, 2 Manual. A channel is drawn only when it is shown and its
// condition holds. Types below 0 draw by their own handling and get no flags here.
DrawnChannels drawn_channels(InstrumentType type, int survey_mode, const std::array<int, 8>& shown, int em_mode,
                             int dipole_mode);

}  // namespace zel

#pragma once

// The scales, grids, bar slots and pens the logging screen draws with, worked out from the
// current settings each time they are needed: a scale or colour changed by a dialog is then
// drawn at once, with no copy to keep in step.

#include <array>

#include "display/layout/bar_slots.h"
#include "display/profile/profile_grid.h"
#include "display/profile/profile_resources.h"
#include "display/profile/profile_scale.h"

namespace zel {

struct DisplayState;
struct ProgramState;

struct GroupLimits {
    float minimum = 0.0f;
    float maximum = 0.0f;
    float profile_factor = 0.0f;
    float bar_factor = 0.0f;
};
GroupLimits group_limits(const ProgramState& program, ChannelGroup group);
// The group the profile window shows: the second only for the EM family when it is selected.
ChannelGroup shown_group(const ProgramState& program, const DisplayState& display);

GridTable profile_grid(const ProgramState& program, const DisplayState& display);
GridTable bar_grid(const ProgramState& program, const DisplayState& display, ChannelGroup group);

// The slots of the run's channel count; a build whose table does not follow the sensors keeps
// the table of the window's creation.
BarSlots current_bar_slots(const ProgramState& program);
int current_channels(const ProgramState& program);

std::array<bool, kProfileChannels> shown_channels(const ProgramState& program);
ChannelResources channel_resource(const ProgramState& program, int channel);

}  // namespace zel

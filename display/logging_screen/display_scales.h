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

struct AppState;

struct GroupLimits {
    float minimum = 0.0f;
    float maximum = 0.0f;
    float profile_factor = 0.0f;
    float bar_factor = 0.0f;
};
GroupLimits group_limits(const AppState& app, ChannelGroup group);
// The group the profile window shows: the second only for the EM family when it is selected.
ChannelGroup shown_group(const AppState& app);

GridTable profile_grid(const AppState& app);
GridTable bar_grid(const AppState& app, ChannelGroup group);

// The slots of the run's channel count; a build whose table does not follow the sensors keeps
// the table of the window's creation.
BarSlots current_bar_slots(const AppState& app);
int current_channels(const AppState& app);

std::array<bool, kProfileChannels> shown_channels(const AppState& app);
ChannelResources channel_resource(const AppState& app, int channel);

}  // namespace zel

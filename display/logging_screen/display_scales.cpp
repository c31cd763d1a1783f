#include "display/logging_screen/display_scales.h"

#include "app/app_state.h"

namespace zel {

GroupLimits group_limits(const AppState& app, ChannelGroup group) {
    if (group == ChannelGroup::Second) {
        return {app.settings.profile2_min, app.settings.profile2_max, app.derived.group2.profile_factor,
                app.derived.group2.bar_factor};
    }
    return {app.settings.profile_min, app.settings.profile_max, app.derived.group1.profile_factor,
            app.derived.group1.bar_factor};
}

ChannelGroup shown_group(const AppState& app) {
    return !app.build.below_zero() && app.view.drawing.shown_group == 1 ? ChannelGroup::Second : ChannelGroup::First;
}

GridTable profile_grid(const AppState& app) {
    const GroupLimits g = group_limits(app, shown_group(app));
    return compute_grid(app.layout.profile.height, g.minimum, g.maximum, g.profile_factor);
}

GridTable bar_grid(const AppState& app, ChannelGroup group) {
    const GroupLimits g = group_limits(app, group);
    return compute_grid(app.layout.bar_height, g.minimum, g.maximum, g.bar_factor);
}

BarSlots current_bar_slots(const AppState& app) {
    const BarSlots created = bar_slots_at_creation(app.build, app.settings.em61mk2_type, app.screen.sx);
    return bar_slots_at_run_start(created, app.build, app.settings.em61mk2_type, app.settings.sensors, app.screen.sx);
}

int current_channels(const AppState& app) {
    return channels_in_use(app.build, app.settings.em61mk2_type, app.settings.sensors);
}

std::array<bool, kProfileChannels> shown_channels(const AppState& app) {
    std::array<bool, kProfileChannels> shown{};
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = app.settings.channel_shown[i] != 0;
    return shown;
}

ChannelResources channel_resource(const AppState& app, int channel) {
    return channel_resources(app.settings.channel_colour, app.settings.channel_thickness)[static_cast<std::size_t>(channel)];
}

}  // namespace zel

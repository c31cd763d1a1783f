/*
 * Works out the logging screen's scales from the current settings on each call, with no cached
 * copy. group_limits picks one channel group's minimum, maximum and two scale factors. shown_group
 * decides which group the profile window shows. The two grid functions pass those limits, with the
 * window's height, into compute_grid. The bar-slot and channel-count functions pass the build, the
 * EM61MK2 type and the sensor count to the layout helpers. shown_channels and channel_resource
 * give each channel's visibility and pen.
 */
#include "display/logging_screen/display_scales.h"

#include "core/program_state.h"
#include "display/logging_screen/display_state.h"

namespace zel {

GroupLimits group_limits(const ProgramState& program, ChannelGroup group) {
    // Only ChannelGroup::Second selects the profile2 settings and the group2 factors; any other
    // value falls through to the first group.
    if (group == ChannelGroup::Second) {
        return {program.settings.profile2_min, program.settings.profile2_max, program.derived.group2.profile_factor,
                program.derived.group2.bar_factor};
    }
    return {program.settings.profile_min, program.settings.profile_max, program.derived.group1.profile_factor,
            program.derived.group1.bar_factor};
}

ChannelGroup shown_group(const ProgramState& program, const DisplayState& display) {
    // Below-zero instrument types always profile the first group, whatever shown_group holds; for
    // the EM family, 1 selects the second group and any other value selects the first.
    return !program.build.below_zero() && display.view.drawing.shown_group == 1 ? ChannelGroup::Second
                                                                                : ChannelGroup::First;
}

GridTable profile_grid(const ProgramState& program, const DisplayState& display) {
    const GroupLimits g = group_limits(program, shown_group(program, display));
    return compute_grid(display.layout.profile.height, g.minimum, g.maximum, g.profile_factor);
}

GridTable bar_grid(const ProgramState& program, const DisplayState& display, ChannelGroup group) {
    const GroupLimits g = group_limits(program, group);
    // Both grids use the same limits; the profile grid scales with profile_factor over the
    // profile's height, the bar grid with bar_factor over the bar height.
    return compute_grid(display.layout.bar_height, g.minimum, g.maximum, g.bar_factor);
}

BarSlots current_bar_slots(const ProgramState& program) {
    // The run-start table is derived from the creation-time table, so both are recomputed on every
    // call.
    const BarSlots created = bar_slots_at_creation(program.build, program.settings.em61mk2_type, program.screen.sx);
    return bar_slots_at_run_start(created, program.build, program.settings.em61mk2_type, program.settings.sensors,
                                  program.screen.sx);
}

int current_channels(const ProgramState& program) {
    return channels_in_use(program.build, program.settings.em61mk2_type, program.settings.sensors);
}

std::array<bool, kProfileChannels> shown_channels(const ProgramState& program) {
    // The EM families draw the channels their run start chose from the shown flags and the modes.
    if (!program.build.below_zero()) return program.em.drawn.drawn;
    // Below-zero types read the per-channel shown settings, and any non-zero value counts as
    // shown.
    std::array<bool, kProfileChannels> shown{};
    for (std::size_t i = 0; i < shown.size(); ++i) shown[i] = program.settings.channel_shown[i] != 0;
    return shown;
}

ChannelResources channel_resource(const ProgramState& program, int channel) {
    // The whole resource table is built for one lookup, and channel is not range-checked here, so
    // it must index that table.
    return channel_resources(program.settings.channel_colour,
                             program.settings.channel_thickness)[static_cast<std::size_t>(channel)];
}

}  // namespace zel

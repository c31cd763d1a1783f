/*
 * Pairs each offset channel's current nulling offset with the one in force before it, for up to
 * four channels.
 */
#include "core/run/em61_offsets.h"

#include "core/catalogue/catalogue.h"
#include "core/program_state.h"

namespace zel {

std::vector<ChannelOffset> channel_offsets(const ProgramState& program) {
    const int count = offset_channel_count(program.build, program.settings.em61mk2_type);
    std::vector<ChannelOffset> offsets;
    // The count is clamped to the four stored channels.
    for (int i = 0; i < count && i < static_cast<int>(kEm61Mk2Channels); ++i) {
        const auto c = static_cast<std::size_t>(i);
        offsets.push_back({program.em61.offsets[c], program.em61.nulling.previous()[c]});
    }
    return offsets;
}

}  // namespace zel

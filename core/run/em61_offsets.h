#pragma once

#include <vector>

#include "core/records/line_block.h"

namespace zel {

struct ProgramState;

// The offsets the data file records for the build's channels: those of the last nulling and
// those in force before it.
std::vector<ChannelOffset> channel_offsets(const ProgramState& program);

}  // namespace zel

#pragma once

#include <array>

#include "instruments/profile_rebuild/profile_rebuild.h"

namespace zel {

// EM61: the first 12 characters of each reading record decoded as the live frame was, with the
// offsets in force when it was taken.
RebuildFamily em61_rebuild_family(int sensor_size, bool compressed, RowScale profile,
                                  const std::array<float, 2>& current_offsets);

}  // namespace zel

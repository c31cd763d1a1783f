#pragma once

#include "instruments/em61mk2/em61mk2_decoder.h"
#include "instruments/profile_rebuild/profile_rebuild.h"

namespace zel {

// EM61-MK2: each reading record decoded as the live frame was, normalised by the average
// reference it stored and with the offsets in force when it was taken.
RebuildFamily em61mk2_rebuild_family(const Em61Mk2Model& model, bool compressed, RowScale profile,
                                     const Em61Mk2Values& current_offsets);

}  // namespace zel

#pragma once

#include "instruments/em38mk2/em38mk2_frame.h"
#include "instruments/em_family/em_rows.h"
#include "instruments/profile_rebuild/profile_rebuild.h"

namespace zel {

// Each reading record ("T", "t" or "2") holds the 14 frame bytes, decoded as the live handler
// does with the factors in force when it was recorded: read backwards from the factors in force
// now, each calibration record ("O1" to "O6") met gives its factor's previous value back.
RebuildFamily em38mk2_rebuild_family(int em38mk2_type, const Em38Mk2Factors& factors, const EmRowScales& scales);

}  // namespace zel

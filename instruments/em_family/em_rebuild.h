#pragma once

#include "instruments/em_family/em_frame.h"
#include "instruments/em_family/em_rows.h"
#include "instruments/profile_rebuild/profile_rebuild.h"

namespace zel {

// Types 0 to 6: each reading record ("T", or "2" to "6" for a station's later readings) holds the
// frame's first 12 characters, decoded as the live handler decodes them; a slot gives a point
// only where the frame filled it. x moves left after a "T" record only, so that a station's
// readings share one column.
RebuildFamily em_rebuild_family(const EmDecodeSettings& decode, const EmRowScales& scales);

}  // namespace zel

#pragma once

#include "instruments/grad601/row_conversion.h"
#include "instruments/profile_rebuild/profile_rebuild.h"

namespace zel {

// The Ferex: each "T" record of probe 1 to 4 is one probe's reading, decoded from its frame bytes
// as the live handler does; the reader's raw records (probe digit 0) draw nothing.
RebuildFamily ferex_rebuild_family(RowScale profile);

}  // namespace zel

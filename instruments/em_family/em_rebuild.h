#pragma once

#include <array>
#include <functional>
#include <string_view>

#include "core/build_config.h"
#include "instruments/em_family/em_frame.h"
#include "instruments/em_family/em_rows.h"
#include "instruments/profile_rebuild/profile_rebuild.h"

namespace zel {

// The slots of one reading record, as the type's decoder fills them.
using EmSlotDecoder = std::function<std::array<EmSlot, kEmSlots>(std::string_view record)>;

// The reading records of the EM family and the EM38-MK2 ("T", or "2" to "6" for a station's
// later readings) decoded by the type's own decoder: a slot gives a point only where the record
// filled it and the type converts it, with its group's profile scale. x moves left after a "T"
// record only, so that a station's readings share one column.
RebuildFamily em_slot_rebuild_family(InstrumentType type, EmSlotDecoder decoder, const EmRowScales& scales);

// Types 0 to 6: each reading record holds the frame's first 12 characters, decoded as the live
// handler decodes them.
RebuildFamily em_rebuild_family(const EmDecodeSettings& decode, const EmRowScales& scales);

}  // namespace zel

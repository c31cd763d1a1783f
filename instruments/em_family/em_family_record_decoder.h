#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "core/build_config.h"
#include "instruments/em_family/em_frame.h"
#include "instruments/family/record_decoder.h"

namespace zel {

// Reading records of the EM31, EM38B, EM38-DD, EM38, EM34-3 and ICE31 (a station's first reading
// "T", its later ones "2" to "6"): one column per channel slot the type fills, decoded as the
// rebuild decodes them. Nothing for type 5, whose slots are drawn nowhere.
std::optional<RecordDecoder> em_family_record_decoder(const HeaderValues& header);

// What the EM38-MK2 shares: the slots a type converts, below `slot_count`, with their columns...
struct EmSlotColumns {
    std::vector<std::size_t> slots;
    std::vector<ChannelColumn> columns;  // one per slot
};
EmSlotColumns em_slot_columns(InstrumentType type, std::size_t slot_count = kEmSlots);

// ...and a decoded reading's values in those columns, nothing where its frame left a slot empty.
void add_em_slots(const std::array<EmSlot, kEmSlots>& slots, const EmSlotColumns& columns, int marker,
                  DecodedRecord& decoded);

}  // namespace zel

/*
 * Describes EM-family reading records to the profile rebuild: which kinds count as readings and as
 * steps, the channel count, and a present_rows function. That function decodes a record into
 * slots, converts them with em_rows and marks a channel present only where the slot was filled and
 * the type converts it.
 */
#include "instruments/em_family/em_rebuild.h"

#include <utility>

static_assert(zel::kEmSlots == zel::kRebuildChannels, "each slot is one profile channel");

namespace zel {

RebuildFamily em_slot_rebuild_family(InstrumentType type, EmSlotDecoder decoder, const EmRowScales& scales) {
    RebuildFamily family;
    family.reading_kinds = "T23456";
    family.step_kinds = "T";
    family.channels = kEmSlots;
    // Copies type, decoder and scales into the function, so it still works after this call
    // returns.
    family.present_rows = [type, decoder = std::move(decoder), scales](std::string_view record) {
        const std::array<EmSlot, kEmSlots> slots = decoder(record);
        const EmRows rows = em_rows(type, slots, scales);
        PresentRows reading;
        for (std::size_t i = 0; i < kEmSlots; ++i) {
            reading.rows[i] = rows.profile[i];
            // A filled slot in group None stays absent, so its row 0 is never drawn.
            reading.present[i] = slots[i].valid && em_slot_group(type, i) != EmSlotGroup::None;
        }
        return reading;
    };
    return family;
}

RebuildFamily em_rebuild_family(const EmDecodeSettings& decode, const EmRowScales& scales) {
    return em_slot_rebuild_family(
        decode.type,
        [decode](std::string_view record) { return decode_em_record(record, decode).slots; },
        scales);
}

}  // namespace zel

/*
 * Each type maps to a fixed table that names, for each of the eight slots, the group whose scales
 * convert it. em_rows converts slot values into profile and bar rows with those scales.
 * em_slot_group is the one lookup that both em_rows and the rebuild's presence test use.
 */
#include "instruments/em_family/em_rows.h"

namespace zel {

namespace {

using G = EmSlotGroup;
using SlotGroups = std::array<EmSlotGroup, kEmSlots>;

// Conductivity slots (0, 1, 4, 5) take the first group's scales, inphase slots the second's.
constexpr SlotGroups kConductivityAndInphase = {G::First, G::First, G::Second, G::Second,
                                                G::First, G::First, G::Second, G::Second};
constexpr SlotGroups kFirstFour = {G::First, G::First, G::Second, G::Second, G::None, G::None, G::None, G::None};
// The EM34-3's six slots are all conductivity, by orientation and coil spacing.
constexpr SlotGroups kSixConductivities = {G::First, G::First, G::First, G::First,
                                           G::First, G::First, G::None,  G::None};
// Only slots 0 and 2 are converted, and each in a different group.
constexpr SlotGroups kIce31 = {G::First, G::None, G::Second, G::None, G::None, G::None, G::None, G::None};
// Value-initialised, so every slot is None, the enum's first enumerator.
constexpr SlotGroups kNone = {};

const SlotGroups& slot_groups(InstrumentType type) {
    switch (type) {
        case InstrumentType::Em31:
        case InstrumentType::Em38B:
        case InstrumentType::Em38Dd:
        case InstrumentType::Em38:
            return kFirstFour;
        case InstrumentType::Em34_3:
            return kSixConductivities;
        case InstrumentType::Ice31:
            return kIce31;
        case InstrumentType::Em38Mk2:
            return kConductivityAndInphase;
        default:
            return kNone;
    }
}

}  // namespace

EmSlotGroup em_slot_group(InstrumentType type, std::size_t slot) {
    // An index past the table gives None instead of reading beyond it.
    return slot < kEmSlots ? slot_groups(type)[slot] : EmSlotGroup::None;
}

EmRows em_rows(InstrumentType type, const std::array<EmSlot, kEmSlots>& slots, const EmRowScales& scales) {
    EmRows rows;
    for (std::size_t i = 0; i < kEmSlots; ++i) {
        const EmSlotGroup group = em_slot_group(type, i);
        // Skipped slots keep the row 0 of the value-initialised arrays.
        if (group == EmSlotGroup::None) continue;
        const bool first = group == EmSlotGroup::First;
        rows.profile[i] = row_of(slots[i].value, first ? scales.group1_profile : scales.group2_profile);
        rows.bar[i] = row_of(slots[i].value, first ? scales.group1_bar : scales.group2_bar);
    }
    return rows;
}

}  // namespace zel

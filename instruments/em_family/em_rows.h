#pragma once

// The EM family's rows: each channel slot's profile and bar row with the scale of its group
// (slots 0, 1, 4, 5 the first group, 2, 3, 6, 7 the second). Shared by the live handlers of the
// EM family and the EM38-MK2 and by the profile rebuild, so that both draw the same rows.

#include <array>
#include <cstdint>

#include "core/build_config.h"
#include "instruments/em_family/em_frame.h"
#include "instruments/grad601/row_conversion.h"

namespace zel {

struct EmRowScales {
    RowScale group1_profile;
    RowScale group1_bar;
    RowScale group2_profile;
    RowScale group2_bar;
};

struct EmRows {
    std::array<std::int32_t, kEmSlots> profile{};
    std::array<std::int32_t, kEmSlots> bar{};
};

// The group whose scales convert a slot for a type; None where the type converts it not.
enum class EmSlotGroup { None, First, Second };
EmSlotGroup em_slot_group(InstrumentType type, std::size_t slot);

// Which slots a type converts: the EM38-MK2 all eight, types 0 to 3 the first four, the EM34-3
// its six (all in the first group), the ICE31 slots 0 and 2, type 5 none. Slots not converted
// keep row 0.
EmRows em_rows(InstrumentType type, const std::array<EmSlot, kEmSlots>& slots, const EmRowScales& scales);

}  // namespace zel

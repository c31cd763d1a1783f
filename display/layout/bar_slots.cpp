/*
 * Chooses where the level bars stand for an instrument build. Small tables in base pixels are
 * scaled by sx, through scaled, into a BarSlots. bar_slots_at_creation picks a table by instrument
 * type alone. bar_slots_at_run_start replaces it for the types whose bar count depends on the
 * sensor count or the EM61-MK2 type. channels_in_use reports the number of bars that the run-start
 * table lays out.
 */
#include "display/layout/bar_slots.h"

#include "core/catalogue/catalogue.h"
#include "core/screen/screen_measurements.h"

#include <initializer_list>

namespace zel {
namespace {

// A row of the slot tables in base pixels.
struct BaseSlots {
    std::initializer_list<int> offsets;
    int width;
};

// No offsets list may exceed kBarSlotCount entries, because scale writes them by index into a
// fixed six-slot array.
constexpr BaseSlots kTwoWide{{3, 17}, 10};
constexpr BaseSlots kFourNarrow{{2, 9, 16, 23}, 5};
constexpr BaseSlots kEmFamily{{1, 7}, 5};
constexpr BaseSlots kEm38Mk2{{1, 4, 7, 10}, 2};
constexpr BaseSlots kBlu{{2, 12, 20}, 8};

// By sensor count, 1 to 6, at run start.
constexpr std::array<BaseSlots, 6> kBySensors{{
    {{2}, 25},
    {{2, 16}, 12},
    {{2, 11, 20}, 7},
    {{2, 9, 16, 23}, 5},
    {{1, 7, 12, 18, 24}, 4},
    {{1, 6, 10, 15, 20, 25}, 3},
}};

BarSlots scale(const BaseSlots& base, double sx) {
    BarSlots slots;
    std::size_t i = 0;
    // Slots past the list's length keep the zeros a fresh BarSlots starts with. For example,
    // kTwoWide fills offsets 0 and 1 and leaves the other four at 0.
    for (int offset : base.offsets) slots.offsets[i++] = scaled(offset, sx);
    slots.width = scaled(base.width, sx);
    return slots;
}

bool grad601_two_sensors(int sensors) { return sensors == 2; }

}  // namespace

BarSlots bar_slots_at_creation(const BuildConfig& build, int em61mk2_type, double sx) {
    switch (build.type) {
        case InstrumentType::Ferex: return scale(kFourNarrow, sx);
        case InstrumentType::Grad601:
        case InstrumentType::G823:
        case InstrumentType::Em61: return scale(kTwoWide, sx);
        case InstrumentType::Em61Mk2:
            // When is_minelab_f3 holds, an EM61-MK2 gets the two wide bars of the EM61; otherwise
            // it gets four narrow ones.
            return scale(is_minelab_f3(build, em61mk2_type) ? kTwoWide : kFourNarrow, sx);
        case InstrumentType::Em38Mk2: return scale(kEm38Mk2, sx);
        default: return scale(kEmFamily, sx);
    }
}

BarSlots bar_slots_at_run_start(const BarSlots& current, const BuildConfig& build, int em61mk2_type, int sensors,
                                double sx) {
    switch (build.type) {
        case InstrumentType::Em61Mk2:
            if (is_minelab_f3(build, em61mk2_type)) return scale(kTwoWide, sx);
            return scale(build.is_blu() ? kBlu : kFourNarrow, sx);
        // Any sensor count other than 2, including counts out of range, gives the one-bar row
        // kBySensors[0].
        case InstrumentType::Grad601: return scale(kBySensors[grad601_two_sensors(sensors) ? 1 : 0], sx);
        case InstrumentType::G823:
            // Returning here keeps kBySensors from being indexed outside its six rows. For the
            // same counts, channels_in_use gives 0.
            if (sensors < 1 || sensors > 6) return current;
            return scale(kBySensors[static_cast<std::size_t>(sensors - 1)], sx);
        default: return current;
    }
}

// Each count equals the number of offsets in the table that bar_slots_at_run_start chooses for the
// same build and settings. For example, a BLU build draws three, matching kBlu.
int channels_in_use(const BuildConfig& build, int em61mk2_type, int sensors) {
    switch (build.type) {
        case InstrumentType::Ferex: return 4;
        case InstrumentType::Grad601: return grad601_two_sensors(sensors) ? 2 : 1;
        case InstrumentType::G823: return sensors >= 1 && sensors <= 6 ? sensors : 0;
        case InstrumentType::Em61: return 2;
        case InstrumentType::Em61Mk2:
            if (is_minelab_f3(build, em61mk2_type)) return 2;
            return build.is_blu() ? 3 : 4;
        case InstrumentType::Em38Mk2: return 4;
        default: return 2;
    }
}

}  // namespace zel

/*
 * Maps a build's instrument type to the family constant that drives it. Most types have their own
 * family. The EM61-MK2 splits on the build's F3 flag, and five EM types share one family. Every
 * other type falls to the pending family.
 */
#include "app/instrument_families.h"

#include "instruments/em61/em61_family.h"
#include "instruments/em38mk2/em38mk2_family.h"
#include "instruments/em_family/em_family.h"
#include "instruments/em61mk2/em61mk2_family.h"
#include "instruments/g823/g823_family.h"
#include "instruments/f3/em61_f3_family.h"
#include "instruments/ferex/ferex_family.h"
#include "instruments/grad601/grad601_family.h"

namespace zel {

const InstrumentFamily& family_of(const BuildConfig& build) {
    switch (build.type) {
    case InstrumentType::Grad601: return kGrad601Family;
    case InstrumentType::Em61: return kEm61Family;
    case InstrumentType::Ferex: return kFerexFamily;
    case InstrumentType::G823: return kG823Family;
    // The same type gives two families, chosen by the build's F3 flag rather than by the type.
    case InstrumentType::Em61Mk2: return build.em61_f3 ? kEm61F3Family : kEm61Mk2Family;
    case InstrumentType::Em31:
    case InstrumentType::Em38B:
    case InstrumentType::Em38Dd:
    case InstrumentType::Em38:
    case InstrumentType::Em34_3: return kEmFamily;
    case InstrumentType::Ice31: return kIce31Family;
    case InstrumentType::Em38Mk2: return kEm38Mk2Family;
    // Types not listed here get the pending family, not an error.
    default: return kPendingFamily;
    }
}

}  // namespace zel

#include "app/instrument_families.h"

#include "instruments/grad601/grad601_family.h"

namespace zel {

const InstrumentFamily& family_of(const BuildConfig& build) {
    switch (build.type) {
    case InstrumentType::Grad601: return kGrad601Family;
    default: return kPendingFamily;
    }
}

}  // namespace zel

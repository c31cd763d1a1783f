#pragma once

#include "instruments/family/instrument_family.h"

namespace zel {

// The EM61-MK2 time-domain metal detector, in its four model variants: triggered or
// free-running as its start command answers, normalised at run start, nulled on request.
extern const InstrumentFamily kEm61Mk2Family;

}  // namespace zel

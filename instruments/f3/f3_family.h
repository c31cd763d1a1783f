#pragma once

#include "instruments/family/instrument_family.h"

namespace zel {

// The MineLab F3 detector: a stream of two-channel frames, decimated while Logging as the
// operator chose; no start command, no normalisation.
extern const InstrumentFamily kMineLabF3Family;

}  // namespace zel

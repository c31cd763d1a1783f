#pragma once

#include "instruments/family/instrument_family.h"

namespace zel {

// The Ferex probe array: up to four probes reporting in turn, each in its own binary frame.
extern const InstrumentFamily kFerexFamily;

}  // namespace zel

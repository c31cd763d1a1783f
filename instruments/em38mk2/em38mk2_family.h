#pragma once

#include "instruments/family/instrument_family.h"

namespace zel {

// The EM38-MK2: its reader and external-marker thread, its handler with the calibration and the
// output port, and its rebuild.
extern const InstrumentFamily kEm38Mk2Family;

}  // namespace zel

#pragma once

#include "instruments/family/instrument_family.h"

namespace zel {

// The GRAD601 gradiometer, with one or two sensors; in simulation builds the simulator stands in
// for its reader.
extern const InstrumentFamily kGrad601Family;

}  // namespace zel

#pragma once

#include "instruments/family/instrument_family.h"

namespace zel {

// The G823 magnetometer array of one to six sensors.
extern const InstrumentFamily kG823Family;

}  // namespace zel

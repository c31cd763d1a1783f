#pragma once

#include "instruments/family/instrument_family.h"

namespace zel {

// The EM61 metal detector with two channels: one text frame per trigger, its gain chosen by the
// command letter, nulled on request.
extern const InstrumentFamily kEm61Family;

}  // namespace zel

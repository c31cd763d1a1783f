#pragma once

#include "instruments/family/instrument_family.h"

namespace zel {

// The EM61/F3 build's family. Its type setting may change between runs in the system setup, so
// each call goes to the MineLab F3 family while "MineLab F3" is chosen and to the EM61-MK2
// family otherwise.
extern const InstrumentFamily kEm61F3Family;

}  // namespace zel

#pragma once

#include "instruments/family/instrument_family.h"

namespace zel {

// The EM31, EM38B, EM38-DD, EM38 (with either reader) and EM34-3: one family, the type telling
// the frame's rules and what the handler shows.
extern const InstrumentFamily kEmFamily;
// The ICE31: its frames decode as the family's, but nothing defines how a run reads it, so it
// starts no reader; its data files are rebuilt as the family's.
extern const InstrumentFamily kIce31Family;

}  // namespace zel

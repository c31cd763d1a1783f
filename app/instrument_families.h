#pragma once

#include "core/build_config.h"
#include "instruments/family/instrument_family.h"

namespace zel {

// The family this program has for a build, for tests and tools that build a configuration
// without naming its family; the executables name theirs.
const InstrumentFamily& family_of(const BuildConfig& build);

}  // namespace zel

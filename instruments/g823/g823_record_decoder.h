#pragma once

#include <optional>

#include "instruments/family/record_decoder.h"

namespace zel {

// G823 sentences of one to six sensors, read as the live handler reads them, each sensor at the
// cross-line offset the header gives it. Nothing for a sensor count the instrument cannot have.
std::optional<RecordDecoder> g823_record_decoder(const HeaderValues& header);

}  // namespace zel

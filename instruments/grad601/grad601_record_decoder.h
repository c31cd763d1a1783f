#pragma once

#include <optional>

#include "instruments/family/record_decoder.h"

namespace zel {

// "$PBAR" sentences of one or two sensors, read as the live handler reads them. The system knows
// no spacing between the two sensors: each is a position of its own at cross offset 0.
std::optional<RecordDecoder> grad601_record_decoder(const HeaderValues& header);

}  // namespace zel

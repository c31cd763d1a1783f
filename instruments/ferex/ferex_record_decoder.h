#pragma once

#include <optional>

#include "instruments/family/record_decoder.h"

namespace zel {

// Ferex reading records, each one probe's reading. The system knows no spacing between the
// probes: each is a position of its own at cross offset 0.
std::optional<RecordDecoder> ferex_record_decoder(const HeaderValues& header);

}  // namespace zel

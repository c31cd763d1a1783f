#pragma once

#include <optional>

#include "instruments/family/record_decoder.h"

namespace zel {

// MineLab F3 reading records: the two channel counts as the live handler shows them.
std::optional<RecordDecoder> f3_record_decoder(const HeaderValues& header);

}  // namespace zel

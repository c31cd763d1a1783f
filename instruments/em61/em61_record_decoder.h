#pragma once

#include <optional>

#include "instruments/family/record_decoder.h"

namespace zel {

// EM61 reading records: the two channels decoded as the rebuild decodes them, with the offsets in
// force when each was taken.
std::optional<RecordDecoder> em61_record_decoder(const HeaderValues& header);

}  // namespace zel

#pragma once

#include <optional>

#include "instruments/family/record_decoder.h"

namespace zel {

// EM38-MK2 reading records (the 14 frame bytes, "T" or "t" for a station's first reading, "2" to
// "6" for its later ones): the 1 m pair's slots, and the 0.5 m pair's for type 2, decoded with the
// calibration in force: the header's records "O1" to "O6", then each calibration record after it.
std::optional<RecordDecoder> em38mk2_record_decoder(const HeaderValues& header);

}  // namespace zel

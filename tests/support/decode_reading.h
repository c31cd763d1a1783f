#pragma once

#include <string_view>

#include "instruments/family/record_decoder.h"

namespace zel::test {

// A reading decoded into a record of its own, for a check of one reading's values.
inline DecodedRecord decode(const RecordDecoder& decoder, std::string_view reading, char record_kind) {
    DecodedRecord decoded;
    decoder.decode(reading, record_kind, decoded);
    return decoded;
}

}  // namespace zel::test

#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "gps/nmea/nmea_checksum.h"

namespace zel::test {

// A sentence body from "$" up to the checksum, completed with "*" and its checksum.
inline std::string with_checksum(std::string_view body) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", nmea_checksum(body));
    return std::string(body) + "*" + digits;
}

}  // namespace zel::test

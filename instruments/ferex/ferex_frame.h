#pragma once

// What a good Ferex frame says: which probe reported, and its reading.

#include <cstdint>
#include <span>

namespace zel {

// 1 to 4, from bits 4-5 of the start byte.
int ferex_probe(std::uint8_t start_byte);

// The 18-bit value of bytes 0 (low four bits), 1 and 2 (seven bits each); values above 78125 are
// negative, counted down from 262143. Times 0.128, in double precision. Frames shorter than
// three bytes read 0.0.
double ferex_reading(std::span<const std::uint8_t> frame);

}  // namespace zel

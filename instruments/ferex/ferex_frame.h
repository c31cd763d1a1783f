#pragma once

// What a good Ferex frame says: which probe reported, and its reading.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace zel {

// 1 to 4, from bits 4-5 of the start byte.
int ferex_probe(std::uint8_t start_byte);

// The 18-bit value of bytes 0 (low four bits), 1 and 2 (seven bits each); values above 78125 are
// negative, counted down from 262143. Times 0.128, in double precision. Frames shorter than
// three bytes read 0.0.
double ferex_reading(std::span<const std::uint8_t> frame);

// A reading record read back: the probe of its digit and the reading of the frame bytes after it.
// Nothing for a frame the reader wrote itself (digit 0), another digit, or a record too short.
struct FerexRecordReading {
    int probe = 1;
    double reading = 0.0;
};
std::optional<FerexRecordReading> read_ferex_record(std::string_view record);

}  // namespace zel

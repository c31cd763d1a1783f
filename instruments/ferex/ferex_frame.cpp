#include "instruments/ferex/ferex_frame.h"

namespace zel {

namespace {

constexpr std::int32_t kLargestPositive = 78125;
constexpr std::int32_t kWrap = 262143;
constexpr double kUnit = 0.128;

}  // namespace

int ferex_probe(std::uint8_t start_byte) {
    return ((start_byte & 0x30) >> 4) + 1;
}

double ferex_reading(std::span<const std::uint8_t> frame) {
    if (frame.size() < 3) return 0.0;
    std::int32_t v = ((frame[0] & 0x0F) * 128 + frame[1]) * 128 + frame[2];
    if (v > kLargestPositive) v -= kWrap;
    return v * kUnit;
}

}  // namespace zel

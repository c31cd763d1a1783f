/*
 * Decodes one Ferex frame into its probe number and its reading. It also reads the same values
 * back from a stored record, whose second character is the probe digit and whose frame bytes start
 * at the third.
 */
#include "instruments/ferex/ferex_frame.h"

#include "core/run/ferex_state.h"
#include "instruments/ferex/ferex_framer.h"

namespace zel {

namespace {

constexpr std::int32_t kLargestPositive = 78125;
constexpr std::int32_t kWrap = 262143;
constexpr double kUnit = 0.128;

constexpr std::size_t kProbeColumn = 1;
constexpr std::size_t kFrameColumn = 2;

}  // namespace

int ferex_probe(std::uint8_t start_byte) {
    return ((start_byte & 0x30) >> 4) + 1;
}

double ferex_reading(std::span<const std::uint8_t> frame) {
    if (frame.size() < 3) return 0.0;
    // For example, bytes 0x81, 0x00, 0x05 give (1*128 + 0)*128 + 5 = 16389, which is at most 78125
    // and so stays positive, and 16389 * 0.128 = 2097.792.
    std::int32_t v = ((frame[0] & 0x0F) * 128 + frame[1]) * 128 + frame[2];
    if (v > kLargestPositive) v -= kWrap;
    return v * kUnit;
}

std::optional<FerexRecordReading> read_ferex_record(std::string_view record) {
    if (record.size() < kFrameColumn + kFerexFrameSize) return std::nullopt;
    const int probe = record[kProbeColumn] - '0';
    if (probe < 1 || probe > kFerexProbes) return std::nullopt;
    const auto* frame = reinterpret_cast<const std::uint8_t*>(record.data() + kFrameColumn);
    return FerexRecordReading{probe, ferex_reading(std::span<const std::uint8_t>(frame, kFerexFrameSize))};
}

}  // namespace zel

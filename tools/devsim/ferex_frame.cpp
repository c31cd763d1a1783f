/*
 * Builds Ferex probe frames: ferex_counts derives a count for a probe at a moment, ferex_frame
 * packs it with the probe number into four bytes, and with_ferex_faults damages such a frame,
 * relying on that four-byte layout.
 */
#include "tools/devsim/ferex_frame.h"

#include <cmath>
#include <numbers>

namespace zel::devsim {

namespace {

constexpr std::uint8_t kStartBit = 0x80;
constexpr char kEnd = 0x03;
constexpr std::int32_t kWrap = 262143;

}  // namespace

std::string ferex_frame(int probe, std::uint32_t counts) {
    // Start byte: bit 7 set, probe minus one in bits 5–4, count bits 17–14 in bits 3–0; e.g. probe
    // 2, count 7812 gives 0x90 0x3D 0x04 0x03.
    const auto start = static_cast<char>(kStartBit | ((probe - 1) & 0x03) << 4 | ((counts >> 14) & 0x0F));
    return {start, static_cast<char>((counts >> 7) & 0x7F), static_cast<char>(counts & 0x7F), kEnd};
}

std::uint32_t ferex_counts(const FerexSignal& signal, int probe, unsigned long cycle, double seconds) {
    if (cycle % 100 == 99) return 0;
    const double phase = 2.0 * std::numbers::pi * seconds / signal.period + probe;
    auto value = static_cast<std::int32_t>(signal.centre + signal.amplitude * std::sin(phase));
    if (cycle % 3 == 2) value -= value % 128;
    // Negative values wrap below 262143: -100 is sent as 262043.
    return static_cast<std::uint32_t>(value < 0 ? value + kWrap : value);
}

std::string with_ferex_faults(std::string frame, const FerexFaults& faults, unsigned long n, std::mt19937& random) {
    // Each rule is asked once per frame, in a fixed order, so a seed replays the same stream.
    const bool early = faults.early_end.strikes(n, random);
    const bool no_start = faults.no_start.strikes(n, random);
    const bool long_frame = faults.long_frame.strikes(n, random);
    const bool cut = faults.cut_frame.strikes(n, random);
    if (no_start) frame[0] = static_cast<char>(frame[0] & 0x7F);
    if (long_frame) frame.insert(3, 1, 0x55);
    if (early) frame = frame.substr(0, 2) + kEnd;
    if (cut) frame = frame.substr(0, 2);
    return frame;
}

}  // namespace zel::devsim

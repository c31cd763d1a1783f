#include "tools/devsim/f3_frame.h"

#include <cmath>
#include <numbers>

namespace zel::devsim {

namespace {

// One swing of both channels: channel 1 between 400 and 1600, channel 2 between -200 and 1600.
// On the way their bytes take the values 0x03 (768 to 1023, 259, ...), 0x00 (0 to 255, 1024, ...)
// and 0xFF (below 0): more than a third of the frames carry a 0x03 or a 0x00 among their data.
constexpr int kFramesPerSwing = 60;
// The byte a frame too long carries after its four data bytes.
constexpr char kExtraByte = 0x5A;
// A cut frame keeps its start and one value's bytes.
constexpr std::size_t kCutLength = 3;

}  // namespace

std::array<std::int16_t, 2> f3_values(unsigned long n) {
    const double phase = 2.0 * std::numbers::pi * static_cast<double>(n % kFramesPerSwing) / kFramesPerSwing;
    return {static_cast<std::int16_t>(std::lround(1000.0 + 600.0 * std::sin(phase))),
            static_cast<std::int16_t>(std::lround(700.0 + 900.0 * std::cos(phase)))};
}

std::string f3_frame(std::int16_t channel1, std::int16_t channel2) {
    std::string frame(1, '\x03');
    for (const std::int16_t value : {channel1, channel2}) {
        const auto bits = static_cast<std::uint16_t>(value);
        frame += static_cast<char>(bits & 0xFF);
        frame += static_cast<char>(bits >> 8);
    }
    return frame;
}

std::string F3Instrument::next_frame(double seconds) {
    if (m_silent_until && seconds < *m_silent_until) return {};
    const unsigned long n = m_frames++;
    // Each rule is asked once per frame, in a fixed order, so a seed replays the same bytes.
    std::string out;
    if (m_faults.noise.strikes(n, m_random)) out = noise_bytes(m_random);
    const bool too_long = m_faults.long_frame.strikes(n, m_random);
    const bool cut = m_faults.cut_frame.strikes(n, m_random);
    const auto [channel1, channel2] = f3_values(n);
    std::string frame = f3_frame(channel1, channel2);
    if (too_long)
        frame += kExtraByte;
    else if (cut)
        frame.resize(kCutLength);
    if (m_signal.silent_after != 0 && m_frames == m_signal.silent_after) m_silent_until = seconds + m_signal.silent_for;
    return out + frame;
}

}  // namespace zel::devsim

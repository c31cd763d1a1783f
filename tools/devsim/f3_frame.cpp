#include "tools/devsim/f3_frame.h"

#include <cmath>
#include <numbers>

namespace zel::devsim {

namespace {

// Values whose bytes are the frame start or NUL: 0x0303, 0x1103, -256 (0xFF00), 0x0300 ...
constexpr std::array<std::array<std::int16_t, 2>, 4> kAwkwardPairs{{
    {0x0303, 0x0003},
    {0x1103, -256},
    {0x0300, 0x0000},
    {0x0103, 0x0330},
}};

constexpr int kFramesPerSwing = 120;
// The byte a frame too long carries after its four data bytes.
constexpr char kExtraByte = 0x5A;
// A cut frame keeps its start and one value's bytes.
constexpr std::size_t kCutLength = 3;

}  // namespace

std::array<std::int16_t, 2> f3_values(unsigned long n) {
    if (n % 4 == 3) return kAwkwardPairs[(n / 4) % kAwkwardPairs.size()];
    const double phase = 2.0 * std::numbers::pi * static_cast<double>(n % kFramesPerSwing) / kFramesPerSwing;
    return {static_cast<std::int16_t>(std::lround(600.0 * std::sin(phase))),
            static_cast<std::int16_t>(std::lround(400.0 * std::cos(phase) - 150.0))};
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

#pragma once

// The MineLab F3 as the simulator plays it: it talks without being asked, one frame per tick of
// its rate. A frame is 0x03 and two signed 16-bit channel values, least significant byte first;
// the 0x03 of the next frame ends it.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "tools/devsim/faults.h"

namespace zel::devsim {

struct F3Signal {
    unsigned silent_after = 0;  // after this many frames the detector goes silent once; 0: never
    double silent_for = 0.0;    // seconds of that silence
};

// Channels 1 and 2 of frame n: a swing of three seconds at 20 frames a second, on which many
// frames carry bytes 0x03 or 0x00, which a framer must take as data.
std::array<std::int16_t, 2> f3_values(unsigned long n);
std::string f3_frame(std::int16_t channel1, std::int16_t channel2);

class F3Instrument {
public:
    F3Instrument(F3Signal signal, unsigned seed, Faults faults) : m_signal(signal), m_faults(faults), m_random(seed) {}

    // The bytes due at `seconds`: the next frame with its faults; nothing while silent.
    std::string next_frame(double seconds);

private:
    F3Signal m_signal;
    Faults m_faults;
    std::mt19937 m_random;
    unsigned long m_frames = 0;
    std::optional<double> m_silent_until;  // set once, by the frame that starts the silence
};

}  // namespace zel::devsim

/*
 * Simulates a device that takes a two-letter command, 'H' or 'L' followed by 'X' or 'W', answers
 * "OK" or "OV", and then either streams or, in triggered mode, sends one binary frame for each 'A'
 * it receives. receive keeps the first letter in m_letter_received and the mode in m_mode across
 * calls. next_frame builds each frame from m_signal, the frame counter and m_random, and stores
 * its time for later 'A' requests.
 */
#include "tools/devsim/em61mk2_device.h"

#include <cmath>
#include <numbers>

namespace zel::devsim {

namespace {

// Writes the value as 16-bit two's complement, high byte first: -1 gives 0xFF 0xFF, 300 gives 0x01
// 0x2C.
void put16(std::string& frame, int value) {
    const auto v = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    frame.push_back(static_cast<char>(v >> 8));
    frame.push_back(static_cast<char>(v & 0xFF));
}

char marked(char kind) {
    switch (kind) {
    case 'D': return 'N';
    case 'E': return 'P';
    case 'F': return 'Q';
    case 'T': return 'M';
    default: return kind;
    }
}

}  // namespace

std::string Em61Mk2Device::receive(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        // The flag lasts across calls, so a command split between two reads still completes.
        if (c == 'H' || c == 'L') {
            m_letter_received = true;
            continue;
        }
        if (m_letter_received && (c == 'X' || c == 'W')) {
            m_letter_received = false;
            if (m_signal.answer == Em61Mk2Signal::Answer::None) continue;
            const bool ok = m_signal.answer == Em61Mk2Signal::Answer::Ok;
            out += ok ? "OK" : "OV";
            // A 'W', or an "OV" answer, leaves the device streaming; only an accepted 'X' makes
            // frames wait for an 'A'.
            m_mode = c == 'W' || !ok ? Mode::Streaming : Mode::Triggered;
            continue;
        }
        m_letter_received = false;
        // An 'A' takes the time of the previous next_frame call.
        if (c == 'A' && m_mode == Mode::Triggered) out += next_frame(m_seconds);
    }
    return out;
}

std::string Em61Mk2Device::next_frame(double seconds) {
    m_seconds = seconds;
    const unsigned long n = m_frames++;
    char kind = m_signal.kinds.empty() ? 'T' : m_signal.kinds[n % m_signal.kinds.size()];
    // With marker_every 3, frames 2, 5, 8 and so on carry the marked kind.
    if (m_signal.marker_every != 0 && n % m_signal.marker_every == m_signal.marker_every - 1) kind = marked(kind);
    const double swing = std::sin(2.0 * std::numbers::pi * seconds / m_signal.period);
    std::uniform_int_distribution<int> jitter(-20, 20);
    std::string frame(1, kind);
    frame.push_back(static_cast<char>(m_signal.gain));
    for (int channel = 0; channel < 4; ++channel)
        put16(frame, static_cast<int>(std::lround(swing * (2000 >> channel))) + jitter(m_random));
    put16(frame, m_signal.reference + jitter(m_random) / 4);
    frame.push_back(static_cast<char>(m_signal.battery));
    // Each frame is 15 bytes: kind, gain, four channels, reference, battery and two 0x7F end
    // bytes.
    return frame + "\x7F\x7F";
}

}  // namespace zel::devsim

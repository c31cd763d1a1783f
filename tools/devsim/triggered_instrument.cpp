#include "tools/devsim/triggered_instrument.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace zel::devsim {

namespace {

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

bool is_marked(const TriggeredSignal& signal, unsigned long n) {
    return signal.marker_every != 0 && n % signal.marker_every == signal.marker_every - 1;
}

}  // namespace

std::string em61mk2_frame(const TriggeredSignal& signal, unsigned long n, double swing, std::mt19937& random) {
    char kind = signal.kinds.empty() ? 'T' : signal.kinds[n % signal.kinds.size()];
    if (is_marked(signal, n)) kind = marked(kind);
    std::uniform_int_distribution<int> jitter(-20, 20);
    std::string frame(1, kind);
    frame.push_back(static_cast<char>(signal.gain));
    for (int channel = 0; channel < 4; ++channel)
        put16(frame, static_cast<int>(std::lround(swing * (2000 >> channel))) + jitter(random));
    put16(frame, signal.reference + jitter(random) / 4);
    frame.push_back(static_cast<char>(signal.battery));
    return frame + "\x7F\x7F";
}

std::string em61_frame(const TriggeredSignal& signal, unsigned long n, double swing, std::mt19937& random) {
    // Values stay within five characters with one decimal: -99.9 to 999.9.
    std::uniform_real_distribution<double> jitter(-2.0, 2.0);
    constexpr int kBatteryTenths = 124;
    char text[32];
    const char kind = is_marked(signal, n) ? 'M' : 'T';
    std::snprintf(text, sizeof text, "%c%c%5.1f%5.1f%3d\r", kind, static_cast<char>(signal.gain),
                  swing * 90.0 + jitter(random), swing * 40.0 + jitter(random), kBatteryTenths);
    return text;
}

std::string TriggeredInstrument::receive(std::string_view bytes) {
    std::string out;
    for (char c : bytes) {
        if (c == 'H' || c == 'L') {
            m_letter_received = true;
            continue;
        }
        if (m_letter_received && (c == 'X' || c == 'W')) {
            m_letter_received = false;
            if (m_signal.answer == TriggeredSignal::Answer::None) continue;
            const bool ok = m_signal.answer == TriggeredSignal::Answer::Ok;
            out += ok ? "OK" : "OV";
            m_mode = c == 'W' || !ok ? Mode::Streaming : Mode::Triggered;
            continue;
        }
        m_letter_received = false;
        if (c == 'A' && m_mode == Mode::Triggered) out += next_frame(m_seconds);
    }
    return out;
}

std::string TriggeredInstrument::next_frame(double seconds) {
    m_seconds = seconds;
    const double swing = std::sin(2.0 * std::numbers::pi * seconds / m_signal.period);
    const unsigned long n = m_frames++;
    return m_signal.model == TriggeredSignal::Model::Em61 ? em61_frame(m_signal, n, swing, m_random)
                                                          : em61mk2_frame(m_signal, n, swing, m_random);
}

}  // namespace zel::devsim

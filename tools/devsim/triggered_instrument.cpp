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

constexpr int kHighPower = 1;
constexpr char kWrongKind = 'X';  // a kind no reader of either instrument takes

}  // namespace

// The nominal references the logger's calibration holds each kind to; of the two a High Power
// calibration knows for a sensor size, the full-power one.
int em61mk2_reference(const TriggeredSignal& signal, char kind) {
    if (signal.reference) return *signal.reference;
    if (kind == 'E' || kind == 'F' || kind == 'P' || kind == 'Q') return 1800;
    if (signal.type != kHighPower) return 3000;
    switch (signal.sensor_size) {
    case 1: return 2230;
    case 2: return 3729;
    default: return 1840;
    }
}

std::string em61mk2_frame(const TriggeredSignal& signal, unsigned long n, double swing, std::mt19937& random) {
    char kind = signal.kinds.empty() ? 'T' : signal.kinds[n % signal.kinds.size()];
    if (is_marked(signal, n)) kind = marked(kind);
    std::uniform_int_distribution<int> jitter(-20, 20);
    std::string frame(1, kind);
    frame.push_back(static_cast<char>(signal.gain));
    for (int channel = 0; channel < 4; ++channel)
        put16(frame, static_cast<int>(std::lround(swing * (2000 >> channel))) + jitter(random));
    put16(frame, em61mk2_reference(signal, kind) + jitter(random) / 4);
    frame.push_back(static_cast<char>(signal.battery));
    return frame + "\x7F\x7F";
}

std::string em61_frame(const TriggeredSignal& signal, unsigned long n, double swing, std::mt19937& random) {
    // Values stay within five characters with one decimal: -99.9 to 999.9.
    std::uniform_real_distribution<double> jitter(-2.0, 2.0);
    constexpr int kBatteryTenths = 124;
    char text[32];
    const char kind = is_marked(signal, n) ? 'M' : 'T';
    const int length = std::snprintf(text, sizeof text, "%c%c%5.1f%5.1f%3d\r", kind, static_cast<char>(signal.gain),
                                     swing * 90.0 + jitter(random), swing * 40.0 + jitter(random), kBatteryTenths);
    // By its length: a range code of 0 is a NUL inside the frame.
    return std::string(text, static_cast<std::size_t>(length));
}

std::string TriggeredInstrument::receive(std::string_view bytes, double seconds) {
    std::string out;
    for (char c : bytes) {
        // A silent instrument hears nothing, a half-received command included.
        if (silent(seconds)) {
            m_letter_received = false;
            break;
        }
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
        if (c == 'A' && m_mode == Mode::Triggered) out += frame(seconds);
    }
    return out;
}

std::string TriggeredInstrument::next_frame(double seconds) { return silent(seconds) ? std::string() : frame(seconds); }

std::string TriggeredInstrument::frame(double seconds) {
    const unsigned long n = m_frames++;
    // Each rule is asked once per frame, in a fixed order, so a seed replays the same bytes.
    std::string out;
    if (m_faults.noise.strikes(n, m_random)) out = noise_bytes(m_random);
    const bool wrong_kind = m_faults.wrong_kind.strikes(n, m_random);
    const bool broken_end = m_faults.broken_end.strikes(n, m_random);
    const double swing = std::sin(2.0 * std::numbers::pi * seconds / m_signal.period);
    const bool em61 = m_signal.model == TriggeredSignal::Model::Em61;
    std::string f = em61 ? em61_frame(m_signal, n, swing, m_random) : em61mk2_frame(m_signal, n, swing, m_random);
    if (wrong_kind) f.front() = kWrongKind;
    // EM61-MK2: 0x7F 0x00; EM61: a line feed where the carriage return belongs.
    if (broken_end) f.back() = em61 ? '\n' : '\0';
    if (m_signal.silent_after != 0 && m_frames == m_signal.silent_after) {
        m_silent_until = seconds + m_signal.silent_for;
    }
    return out + f;
}

}  // namespace zel::devsim

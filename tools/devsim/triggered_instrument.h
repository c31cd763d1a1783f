#pragma once

// The triggered metal detectors as the simulator plays them (EM61-MK2, EM61). The logger sets
// one up with two characters, the command letter ("H" or "L") and the mode ("X" triggered, "W"
// Wheel); the instrument answers "OK" when it will send one frame for each trigger character
// "A", or "OV" when it sends frames by itself. In Wheel mode it sends frames by itself too.

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "tools/devsim/faults.h"

namespace zel::devsim {

struct TriggeredSignal {
    enum class Answer { Ok, Ov, None };
    enum class Model { Em61Mk2, Em61 };
    Model model = Model::Em61Mk2;
    Answer answer = Answer::Ok;
    std::string kinds = "T";       // EM61-MK2: cycled frame by frame
    std::uint8_t gain = 0;         // EM61-MK2: the gain byte; EM61: the range code
    unsigned marker_every = 0;     // every n-th frame in its marked kind; 0: none
    int type = 0;                  // EM61-MK2: 0 Standard, 1 High Power, 2 Standard NCC, 3 High Power NCC
    int sensor_size = 0;           // EM61-MK2 0..2; EM61 0..3 (its frames are the same for each)
    std::optional<int> reference{};  // EM61-MK2 transmitter reference; near the nominal one when not given
    std::uint8_t battery = 80;     // EM61-MK2: about 12 V
    double period = 20.0;          // seconds of one swing of the channel values
    unsigned silent_after = 0;     // after this many frames the instrument goes silent once; 0: never
    double silent_for = 0.0;       // seconds of that silence
};

// The reference an EM61-MK2 frame of `kind` carries: the one given, else the nominal reference of
// the kind, type and sensor size.
int em61mk2_reference(const TriggeredSignal& signal, char kind);

// EM61-MK2: 13 data bytes and 0x7F 0x7F. EM61: 15 characters and a carriage return.
std::string em61mk2_frame(const TriggeredSignal& signal, unsigned long n, double swing, std::mt19937& random);
std::string em61_frame(const TriggeredSignal& signal, unsigned long n, double swing, std::mt19937& random);

class TriggeredInstrument {
public:
    enum class Mode { Idle, Triggered, Streaming };

    explicit TriggeredInstrument(TriggeredSignal signal, unsigned seed = 1, Faults faults = {})
        : m_signal(std::move(signal)), m_faults(faults), m_random(seed) {}

    // What the instrument sends back for the bytes the logger sent at `seconds` on the
    // instrument's clock: handshake answers and one frame per trigger in triggered mode.
    std::string receive(std::string_view bytes, double seconds);
    Mode mode() const { return m_mode; }
    // The next frame of the stream at `seconds`, its values swinging with them; nothing while silent.
    std::string next_frame(double seconds);
    bool silent(double seconds) const { return m_silent_until && seconds < *m_silent_until; }

private:
    std::string frame(double seconds);

    TriggeredSignal m_signal;
    Faults m_faults;
    std::mt19937 m_random;
    Mode m_mode = Mode::Idle;
    bool m_letter_received = false;
    unsigned long m_frames = 0;
    std::optional<double> m_silent_until;  // set once, by the frame that starts the silence
};

}  // namespace zel::devsim

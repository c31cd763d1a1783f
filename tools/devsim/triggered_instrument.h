#pragma once

// The triggered metal detectors as the simulator plays them (EM61-MK2, EM61). The logger sets
// one up with two characters, the command letter ("H" or "L") and the mode ("X" triggered, "W"
// Wheel); the instrument answers "OK" when it will send one frame for each trigger character
// "A", or "OV" when it sends frames by itself. In Wheel mode it sends frames by itself too.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace zel::devsim {

struct TriggeredSignal {
    enum class Answer { Ok, Ov, None };
    enum class Model { Em61Mk2, Em61 };
    Model model = Model::Em61Mk2;
    Answer answer = Answer::Ok;
    std::string kinds = "T";       // EM61-MK2: cycled frame by frame
    std::uint8_t gain = 0;         // EM61-MK2: the gain byte; EM61: the range code
    unsigned marker_every = 0;     // every n-th frame in its marked kind; 0: none
    int reference = 3000;          // EM61-MK2 transmitter reference, near the nominal one
    std::uint8_t battery = 80;     // EM61-MK2: about 12 V
    double period = 20.0;          // seconds of one swing of the channel values
};

// EM61-MK2: 13 data bytes and 0x7F 0x7F. EM61: 15 characters and a carriage return.
std::string em61mk2_frame(const TriggeredSignal& signal, unsigned long n, double swing, std::mt19937& random);
std::string em61_frame(const TriggeredSignal& signal, unsigned long n, double swing, std::mt19937& random);

class TriggeredInstrument {
public:
    enum class Mode { Idle, Triggered, Streaming };

    explicit TriggeredInstrument(TriggeredSignal signal, unsigned seed = 1)
        : m_signal(std::move(signal)), m_random(seed) {}

    // What the instrument sends back for the bytes the logger sent: handshake answers and one
    // frame per trigger in triggered mode.
    std::string receive(std::string_view bytes);
    Mode mode() const { return m_mode; }
    // The next frame, for a trigger or for the stream; its values swing with `seconds`.
    std::string next_frame(double seconds);

private:
    TriggeredSignal m_signal;
    std::mt19937 m_random;
    Mode m_mode = Mode::Idle;
    bool m_letter_received = false;
    unsigned long m_frames = 0;
    double m_seconds = 0.0;
};

}  // namespace zel::devsim

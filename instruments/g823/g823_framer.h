#pragma once

// Frames the G823's sentences byte by byte: "$", one 16-character block per sensor, CR LF. A
// sentence is delivered without its last two characters (the CR LF), its "$" replaced by "T",
// stamped with the tick at which its "$" arrived.
//
// Garbage: bytes outside a sentence are ignored until the next "$", and a "$" always restarts
// collection, so noise can spoil at most the sentence it lands in. A line feed ends every
// sentence, good or bad. The instrument has no prefix and the framer checks no CR: any sentence
// at least as long as the sensor count asks is delivered. One too long for the instrument
// sentence buffer is dropped whole, never cut or wrapped into something that looks like a
// reading.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "core/run/run_objects.h"
#include "core/run/sentence_ring.h"
#include "platform/clock/clock.h"

namespace zel {

inline constexpr int kG823MaxSensors = 6;
inline constexpr std::size_t kG823BlockLength = 16;

// The marker letters that take the place of the "$".
inline constexpr char kG823Plain = 'T';
inline constexpr char kG823Marked = 'M';

class G823Framer {
public:
    using Sentence = SentenceSlot<kInstrumentSentenceSize>;

    // Shortest acceptable sentence, "$" to LF inclusive: one block per sensor and two more.
    static constexpr std::size_t required_length(int sensors) {
        return kG823BlockLength * static_cast<std::size_t>(sensors) + 2;
    }

    // The sensor count is read once, when the reader starts.
    explicit G823Framer(int sensors) : m_required(required_length(sensors)) {}

    std::optional<Sentence> feed(std::uint8_t byte, platform::Tick now);

private:
    enum class State {
        Idle,        // between sentences: everything but "$" is ignored
        Collecting,  // after "$": bytes are stored up to the line feed
        Overlong,    // the sentence outgrew the buffer: skip to the line feed and drop it
    };

    std::optional<Sentence> end_of_line();

    // From the "$" up to the byte before the LF; without its last byte (the CR) the text must fit
    // the instrument sentence buffer with its NUL.
    std::array<char, kInstrumentSentenceSize> m_buffer{};
    std::size_t m_length = 0;
    std::size_t m_required;
    platform::Tick m_start_tick = 0;
    State m_state = State::Idle;
};

}  // namespace zel

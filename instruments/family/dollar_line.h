#pragma once

// The lines of the instruments that start each sentence with "$" and end it with a line feed
// (GRAD601, G823), collected byte by byte. Bytes outside a line are ignored until the next "$",
// and a "$" always restarts collection, so noise can spoil at most the line it lands in. A line
// feed ends every line; one too long for the instrument sentence buffer is dropped whole, never
// cut or wrapped into something that could pass a family's checks.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/run/run_objects.h"
#include "core/run/sentence_ring.h"
#include "platform/clock/clock.h"

namespace zel {

class DollarLine {
public:
    using Sentence = SentenceSlot<kInstrumentSentenceSize>;

    struct Line {
        std::string_view text;  // from the "$" up to the byte before the line feed
        platform::Tick start_tick = 0;  // when the "$" arrived
    };

    // A whole line at its line feed; the view lasts until the next byte.
    std::optional<Line> feed(std::uint8_t byte, platform::Tick now);

    // The line without its last character (the CR), as the instrument ring takes it.
    static Sentence sentence_without_last(const Line& line);

private:
    enum class State {
        Idle,        // between lines: everything but "$" is ignored
        Collecting,  // after "$": bytes are stored up to the line feed
        Overlong,    // the line outgrew the buffer: skip to the line feed and drop it
    };

    // Without its last character the line must fit the instrument sentence buffer with its NUL.
    std::array<char, kInstrumentSentenceSize> m_buffer{};
    std::size_t m_length = 0;
    platform::Tick m_start_tick = 0;
    State m_state = State::Idle;
};

}  // namespace zel

#pragma once

// Frames the G823's sentences byte by byte: "$", one 16-character block per sensor, CR LF. A
// sentence is delivered without its last two characters (the CR LF), its "$" replaced by "T",
// stamped with the tick at which its "$" arrived.
//
// The instrument has no prefix and the framer checks no CR: any sentence at least as long as the
// sensor count asks is delivered. One too long for the instrument sentence buffer is dropped
// whole.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "instruments/family/dollar_line.h"
#include "platform/clock/clock.h"

namespace zel {

inline constexpr int kG823MaxSensors = 6;
inline constexpr std::size_t kG823BlockLength = 16;

// The marker letters that take the place of the "$".
inline constexpr char kG823Plain = 'T';
inline constexpr char kG823Marked = 'M';

class G823Framer {
public:
    using Sentence = DollarLine::Sentence;

    // Shortest acceptable sentence, "$" to LF inclusive: one block per sensor and two more.
    static constexpr std::size_t required_length(int sensors) {
        return kG823BlockLength * static_cast<std::size_t>(sensors) + 2;
    }

    // The sensor count is read once, when the reader starts.
    explicit G823Framer(int sensors) : m_required(required_length(sensors)) {}

    std::optional<Sentence> feed(std::uint8_t byte, platform::Tick now);

private:
    DollarLine m_line;
    std::size_t m_required;
};

}  // namespace zel

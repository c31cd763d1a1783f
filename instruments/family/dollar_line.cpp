/*
 * The collector's buffer, length, start tick and state persist between feed calls.
 * sentence_without_last copies a finished line out, minus its last byte and with a NUL, into a
 * slot the ring takes.
 */
#include "instruments/family/dollar_line.h"

#include <algorithm>

namespace zel {

namespace {
constexpr std::uint8_t kLineFeed = 10;
}  // namespace

std::optional<DollarLine::Line> DollarLine::feed(std::uint8_t byte, platform::Tick now) {
    if (byte == '$') {
        m_start_tick = now;
        m_buffer[0] = '$';
        m_length = 1;
        m_state = State::Collecting;
        return std::nullopt;
    }
    if (byte == kLineFeed) {
        // A line feed met while Idle or Overlong yields nothing and only returns to Idle.
        const bool whole = m_state == State::Collecting;
        m_state = State::Idle;
        if (!whole) return std::nullopt;
        return Line{{m_buffer.data(), m_length}, m_start_tick};
    }
    if (m_state != State::Collecting) return std::nullopt;
    // The check precedes the store, so a line exactly the buffer's size is kept; one byte more
    // turns it Overlong.
    if (m_length == m_buffer.size()) {
        m_state = State::Overlong;
        return std::nullopt;
    }
    m_buffer[m_length++] = static_cast<char>(byte);
    return std::nullopt;
}

DollarLine::Sentence DollarLine::sentence_without_last(const Line& line) {
    Sentence sentence;
    // A line from feed holds its "$" and at most the buffer size, so the length runs 0 to size-1
    // and the NUL always fits.
    sentence.length = static_cast<std::uint32_t>(line.text.size() - 1);
    std::copy_n(line.text.data(), sentence.length, sentence.text.data());
    sentence.text[sentence.length] = '\0';
    sentence.start_tick = line.start_tick;
    return sentence;
}

}  // namespace zel

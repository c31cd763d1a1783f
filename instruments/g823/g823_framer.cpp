#include "instruments/g823/g823_framer.h"

#include <cstring>

namespace zel {

namespace {
constexpr std::uint8_t kLineFeed = 10;
}  // namespace

std::optional<G823Framer::Sentence> G823Framer::feed(std::uint8_t byte, platform::Tick now) {
    if (byte == '$') {
        m_start_tick = now;
        m_buffer[0] = '$';
        m_length = 1;
        m_state = State::Collecting;
        return std::nullopt;
    }
    if (byte == kLineFeed) return end_of_line();
    if (m_state != State::Collecting) return std::nullopt;
    if (m_length == m_buffer.size()) {
        m_state = State::Overlong;
        return std::nullopt;
    }
    m_buffer[m_length++] = static_cast<char>(byte);
    return std::nullopt;
}

std::optional<G823Framer::Sentence> G823Framer::end_of_line() {
    // The line feed counts towards the length; the two last characters, whatever they are, go.
    const bool deliver = m_state == State::Collecting && m_length + 1 >= m_required;
    m_state = State::Idle;
    if (!deliver) return std::nullopt;
    Sentence sentence;
    sentence.length = static_cast<std::uint32_t>(m_length - 1);
    std::memcpy(sentence.text.data(), m_buffer.data(), sentence.length);
    sentence.text[0] = kG823Plain;
    sentence.text[sentence.length] = '\0';
    sentence.start_tick = m_start_tick;
    return sentence;
}

}  // namespace zel

#include "instruments/ferex/ferex_framer.h"

namespace zel {

namespace {

constexpr std::uint8_t kStartBit = 0x80;
constexpr std::uint8_t kEndByte = 0x03;

bool is_start(std::uint8_t byte) {
    return (byte & kStartBit) != 0;
}

}  // namespace

std::optional<FerexFramer::Event> FerexFramer::feed(std::uint8_t byte) {
    if (is_start(byte)) {
        // What the start byte cuts short is kept when it is more than one byte.
        std::optional<Event> cut;
        if (m_size > 1) cut = take(Event::Kind::Malformed);
        m_bytes[0] = byte;
        m_size = 1;
        return cut;
    }
    m_bytes[m_size++] = byte;
    if (m_size < kFerexFrameSize) return std::nullopt;
    // An end byte earlier in the collection is a value byte of 3: only the fourth byte ends it.
    const bool frame = byte == kEndByte && is_start(m_bytes[0]);
    return take(frame ? Event::Kind::Frame : Event::Kind::Malformed);
}

std::optional<FerexFramer::Event> FerexFramer::take(Event::Kind kind) {
    Event event{kind, m_bytes, m_size};
    m_size = 0;
    return event;
}

}  // namespace zel

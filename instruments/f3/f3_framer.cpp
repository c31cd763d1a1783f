/*
 * feed runs a two-state machine: Idle waits for 0x03, and InFrame collects four data bytes and
 * then needs a 0x03.
 */
#include "instruments/f3/f3_framer.h"

namespace zel {

std::optional<F3Frame> F3Framer::feed(std::uint8_t byte) {
    if (m_state == State::Idle) {
        if (byte == kF3Start) start_frame();
        return std::nullopt;
    }
    if (m_count < kF3FrameSize) {
        m_frame[m_count++] = byte;
        return std::nullopt;
    }
    if (byte != kF3Start) {
        // A sixth byte: this was no frame.
        m_state = State::Idle;
        return std::nullopt;
    }
    // Copied before start_frame overwrites the buffer for the next frame.
    const F3Frame complete = m_frame;
    start_frame();
    return complete;
}

void F3Framer::start_frame() {
    m_frame[0] = kF3Start;
    m_count = 1;
    m_state = State::InFrame;
}

}  // namespace zel

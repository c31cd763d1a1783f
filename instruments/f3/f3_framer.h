#pragma once

// Frames the MineLab F3's binary output byte by byte. A frame is 0x03 and four data bytes (two
// signed 16-bit channel values, least significant byte first); it is complete only when the 0x03
// that starts the next frame arrives, so a frame is always handed over one frame late.
//
// A 0x03 among the first four data bytes is data, not a new start. A sixth byte that is not 0x03
// makes the frame invalid: it is dropped, and everything up to the next 0x03 is skipped. Noise can
// therefore spoil the frame it lands in and, when it carries a 0x03, make the framer start on it;
// the next frame that is longer than five bytes brings it back into step. Data bytes may be
// anything, 0x00 included: nothing here treats them as text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zel {

inline constexpr std::uint8_t kF3Start = 0x03;
// The start byte and the four data bytes.
inline constexpr std::size_t kF3FrameSize = 5;
using F3Frame = std::array<std::uint8_t, kF3FrameSize>;

class F3Framer {
public:
    // A frame completed by this byte, which also starts the next one.
    std::optional<F3Frame> feed(std::uint8_t byte);

private:
    enum class State {
        Idle,     // outside a frame: everything but 0x03 is skipped
        InFrame,  // after a 0x03: up to four data bytes, then the next 0x03 completes the frame
    };

    void start_frame();

    F3Frame m_frame{};
    std::size_t m_count = 0;  // bytes of the frame so far, its start included
    State m_state = State::Idle;
};

}  // namespace zel

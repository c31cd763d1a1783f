#pragma once

// Frames the Ferex's 4-byte binary frames byte by byte:
//   byte 0  start byte: bit 7 set, bits 4-5 the probe index, bits 0-3 the value's top four bits
//   byte 1  the next seven bits of the value
//   byte 2  the lowest seven bits
//   byte 3  the end byte 0x03
// Value bytes have bit 7 clear and may be 0x00 or 0x03: nothing here treats them as text.
//
// Garbage: a start byte always begins a new frame, so noise spoils at most the frame it lands
// in. A collection is never longer than a frame: at its fourth byte it is either a frame (a start
// byte first and the end byte last) or malformed. A collection of more than one byte that a
// start byte cuts short is malformed too; a lone byte is dropped. Malformed collections are
// handed out whole, so the caller can keep them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace zel {

inline constexpr std::size_t kFerexFrameSize = 4;

class FerexFramer {
public:
    struct Event {
        enum class Kind {
            Frame,      // four bytes: the start byte, two value bytes, the end byte
            Malformed,  // two to four bytes that are no frame, as they came
        } kind = Kind::Frame;
        std::array<std::uint8_t, kFerexFrameSize> bytes{};
        std::size_t size = 0;

        std::span<const std::uint8_t> view() const { return {bytes.data(), size}; }
    };

    std::optional<Event> feed(std::uint8_t byte);

private:
    std::optional<Event> take(Event::Kind kind);

    std::array<std::uint8_t, kFerexFrameSize> m_bytes{};
    std::size_t m_size = 0;
};

}  // namespace zel

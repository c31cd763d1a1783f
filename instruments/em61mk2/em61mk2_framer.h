#pragma once

// Frames the EM61-MK2's binary output byte by byte: 13 data bytes ended by 0x7F 0x7F. Bytes are
// collected until the last two are 0x7F with at least 15 collected; the 13 bytes and the first
// 0x7F before the end are the frame. A collection that outgrows 180 bytes without an end starts
// over. Data bytes may be anything, 0x00, CR and LF included: nothing here treats them as text.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zel {

// The frame as handed over: 13 data bytes and the first 0x7F.
inline constexpr std::size_t kEm61Mk2FrameSize = 14;
using Em61Mk2Frame = std::array<std::uint8_t, kEm61Mk2FrameSize>;

// Which kinds a reader takes: the free-running reader also "J", "K", "j", "k".
enum class Em61Mk2Kinds { Paced, FreeRunning };

// The kind a frame is recorded under while the operator holds a soft-marker key: its marked form.
char em61mk2_marked_kind(char kind);
bool em61mk2_kind_accepted(char kind, Em61Mk2Kinds kinds);

class Em61Mk2Framer {
public:
    enum class Outcome {
        Frame,     // a frame of an accepted kind (marked if asked): the collection starts over
        Rejected,  // a frame of another kind; it is not delivered and the collection goes on
        Overrun,   // 180 bytes without an end: the collection started over
    };
    struct Event {
        Outcome outcome;
        Em61Mk2Frame frame{};
    };

    explicit Em61Mk2Framer(Em61Mk2Kinds kinds) : m_kinds(kinds) {}

    // `soft_marker`: the operator holds a soft-marker key now.
    std::optional<Event> feed(std::uint8_t byte, bool soft_marker);

private:
    static constexpr std::size_t kCollectLimit = 180;
    static constexpr std::uint8_t kEnd = 0x7F;

    Em61Mk2Kinds m_kinds;
    std::array<std::uint8_t, kCollectLimit + 1> m_collected{};
    std::size_t m_size = 0;
};

}  // namespace zel

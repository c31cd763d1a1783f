#pragma once

// The EM61's answer to a trigger: 15 characters and a carriage return. "T" or "M" (marked), a
// range code byte, values A and B as five characters of text each, the battery in tenths of a
// volt as three. Decoded into two channels by the range, the sensor and the offsets of the last
// nulling.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace zel {

inline constexpr std::size_t kEm61FrameSize = 15;
using Em61FrameText = std::array<char, kEm61FrameSize>;

inline constexpr int kEm61HandHeld = 3;  // sensor size setting of the hand-held sensor

class Em61Framer {
public:
    enum class Outcome {
        Frame,     // a "T" or "M" frame: the collection starts over
        Rejected,  // a frame of another kind
        Overrun,   // 180 bytes without a frame's end: the collection started over
    };
    struct Event {
        Outcome outcome;
        Em61FrameText frame{};
    };

    std::optional<Event> feed(std::uint8_t byte);

private:
    static constexpr std::size_t kCollectLimit = 180;

    std::array<char, kCollectLimit + 1> m_collected{};
    std::size_t m_size = 0;
};

struct Em61Reading {
    std::array<float, 2> channels{};  // offsets subtracted
    char range = 'L';                 // "L" or "H"
    bool marked = false;
    int battery_tenths = 0;
};

// A frame as received, or the first 12 characters of a stored record (the battery then reads 0).
Em61Reading decode_em61(std::string_view frame, int sensor_size, const std::array<float, 2>& offsets);

// A reading record's columns: its first 12 characters decoded (the battery then reads 0).
Em61Reading decode_em61_record(std::string_view record, int sensor_size, const std::array<float, 2>& offsets);

}  // namespace zel

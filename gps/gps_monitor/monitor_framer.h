#pragma once

// Frames the GPS port's bytes into the lines the Monitor GPS window lists. Unlike the NMEA
// framer it passes on everything the receiver says, answers to commands included, and checks
// nothing: the operator is looking at the raw stream.
//
// A "$" starts a line afresh, discarding what came before it; a line feed ends the line, without
// the carriage return before it. A line longer than kMonitorLineRoom bytes wraps to the start of
// the buffer and is delivered as its tail. A line feed with nothing collected delivers nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zel {

inline constexpr std::size_t kMonitorLineRoom = 181;

class MonitorFramer {
public:
    std::optional<std::string> feed(std::uint8_t byte);

private:
    std::array<char, kMonitorLineRoom> m_buffer{};
    std::size_t m_position = 0;
};

}  // namespace zel

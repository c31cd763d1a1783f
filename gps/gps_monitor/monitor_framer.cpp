/*
 * Turns GPS port bytes, one per call, into monitor lines; only the buffer and m_position carry
 * over between calls.
 */
#include "gps/gps_monitor/monitor_framer.h"

namespace zel {

std::optional<std::string> MonitorFramer::feed(std::uint8_t byte) {
    switch (byte) {
    case '\n': {
        if (m_position == 0) return std::nullopt;
        std::size_t length = m_position;
        if (m_buffer[length - 1] == '\r') --length;
        m_position = 0;
        return std::string(m_buffer.data(), length);
    }
    case '$':
        m_buffer[0] = '$';
        m_position = 1;
        return std::nullopt;
    default:
        // After 181 stored bytes the next goes to index 0, so a 200-byte line beginning with "$"
        // arrives as its last 19 bytes.
        if (m_position >= kMonitorLineRoom) m_position = 0;
        m_buffer[m_position++] = static_cast<char>(byte);
        return std::nullopt;
    }
}

}  // namespace zel

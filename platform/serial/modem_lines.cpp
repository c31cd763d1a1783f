/*
 * Keeps the simulated lines and their CTS change count under one mutex, so a waiter polling from
 * another thread reads them consistently.
 */
#include "platform/serial/modem_lines.h"

namespace zel::platform {

void SimulatedModemLines::set(const ModemLines& lines) {
    std::lock_guard lock(m_mutex);
    // Only a flip of CTS bumps the count; as an unsigned value it wraps to zero after its maximum.
    if (lines.cts != m_lines.cts) ++m_cts_changes;
    m_lines = lines;
}

ModemLines SimulatedModemLines::lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::uint32_t SimulatedModemLines::cts_changes() const {
    std::lock_guard lock(m_mutex);
    return m_cts_changes;
}

}  // namespace zel::platform

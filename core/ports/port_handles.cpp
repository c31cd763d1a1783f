/*
 * Opens and closes the run's ports by role, and keeps the permission advice from each role's last
 * failed open so that failure_text can append it.
 */
#include "core/ports/port_handles.h"

#include "platform/serial/port_access.h"

namespace zel {

bool PortHandles::open(PortRole role, const std::string& path, const platform::SerialConfig& config) {
    platform::SerialPort& p = port(role);
    // Cleared first, so that advice from an earlier failed open never rides along with a later
    // failure of another kind.
    m_permission_advice[index(role)].clear();
    if (!p.open(path)) {
        m_permission_advice[index(role)] = platform::permission_advice(path, p.open_error());
        return false;
    }
    p.configure(config);
    return true;
}

bool PortHandles::open(PortRole role, int port_number, const PortOverrides& overrides,
                       const platform::SerialConfig& config) {
    return open(role, port_device_path(port_number, overrides), config);
}

std::string PortHandles::failure_text(PortRole role, std::string_view text) const {
    const std::string& advice = m_permission_advice[index(role)];
    // The advice goes on its own line, after a CRLF.
    return advice.empty() ? std::string(text) : std::string(text) + "\r\n" + advice;
}

void PortHandles::close_all() {
    for (platform::SerialPort& p : m_ports) p.close();
}

}  // namespace zel

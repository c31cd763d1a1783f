#pragma once

#include <cstdint>
#include <mutex>

namespace zel::platform {

struct ModemLines {
    bool cts = false;
    bool dsr = false;
    bool ring = false;
    bool dcd = false;
};

// Modem lines set by hand, for a port whose device has none (a pseudo-terminal): a port given
// these reports them as its modem status, and its CTS wait ends at a change of CTS made here as
// it would at a switch wired to CTS.
class SimulatedModemLines {
public:
    void set(const ModemLines& lines);
    ModemLines lines() const;
    // Counts every change of CTS, so a waiter that looks between ticks still sees a short pulse.
    std::uint32_t cts_changes() const;

private:
    mutable std::mutex m_mutex;
    ModemLines m_lines;
    std::uint32_t m_cts_changes = 0;
};

}  // namespace zel::platform

#pragma once

#include <cstdint>
#include <functional>

#include "platform/serial/serial_port.h"
#include "platform/sync/event.h"
#include "serial/reader/suspend_gate.h"

namespace zel {

// Instrument readers start from an empty port; the NMEA reader takes what is there.
enum class ReaderStart { Purge, Keep };

// The port as one reader holds it: the opening it reads under, which a device that went away and
// came back renews. Touched by the reader's own thread only.
class ReaderSession {
public:
    explicit ReaderSession(platform::SerialPort& port) : m_port(port), m_id(port.session()) {}

    platform::SerialPort& port() const { return m_port; }
    platform::PortSession& id() { return m_id; }
    // The window thread closed (or reopened) the port: the reader's work is over.
    bool closed() const { return !m_port.is_open(m_id); }

private:
    platform::SerialPort& m_port;
    platform::PortSession m_id;
};

// What a reader passes at the top of each turn before it waits for bytes. Either may be absent.
struct ReaderGates {
    SuspendGate* suspend = nullptr;  // the window thread parks the reader here (a Wheel-mode reader)
    // A triggered instrument reads only while the window thread's timer has the pacing event set.
    const platform::ManualResetEvent* pacing = nullptr;
};

// The loop every reader thread follows until the window thread closes the port: at each turn end
// if the port is no longer the one this reader started on, pass the gates, wait for bytes, and hand each byte of the
// burst to the device's framing. A port closed while the reader waits at a gate ends the loop as well. A device that
// goes away (an adapter pulled) is looked for at its path a few times a second and read again, configured as before,
// when it returns; meanwhile the connection watchdog counts the silence as for any other, and ends the run by closing
// the port if the device stays away.
void run_reader_loop(ReaderSession& reader, ReaderStart start, const std::function<void(std::uint8_t)>& on_byte,
                     ReaderGates gates = {});

}  // namespace zel

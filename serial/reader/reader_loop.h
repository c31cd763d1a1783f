#pragma once

#include <cstdint>
#include <functional>

#include "platform/serial/serial_port.h"
#include "platform/sync/event.h"
#include "serial/reader/suspend_gate.h"

namespace zel {

// Instrument readers start from an empty port; the NMEA reader takes what is there.
enum class ReaderStart { Purge, Keep };

enum class ReaderEnd {
    PortClosed,  // the window thread closed (or reopened) the port
    PortLost,    // the device went away; the connection watchdog notices the silence
};

// What a reader passes at the top of each turn before it waits for bytes. Either may be absent.
struct ReaderGates {
    SuspendGate* suspend = nullptr;  // the window thread parks the reader here (a Wheel-mode reader)
    // A triggered instrument reads only while the window thread's timer has the pacing event set.
    const platform::ManualResetEvent* pacing = nullptr;
};

// The loop every reader thread follows: at each turn end if the port is no longer the one this
// reader started on, pass the gates, wait for bytes, and hand each byte of the burst to the
// device's framing. A lost device ends the loop too, because its port would report data at once
// forever. A port closed while the reader waits at a gate ends the loop as well.
ReaderEnd run_reader_loop(platform::SerialPort& port, ReaderStart start,
                          const std::function<void(std::uint8_t)>& on_byte, ReaderGates gates = {});

}  // namespace zel

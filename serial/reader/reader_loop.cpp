#include "serial/reader/reader_loop.h"

namespace zel {

namespace {

// How often a reader waiting for the pacing event looks whether its port is still open.
constexpr unsigned kPacingLookMs = 20;

// False when the port was closed while the reader waited at a gate.
bool pass_gates(platform::SerialPort& port, platform::PortSession session, const ReaderGates& gates) {
    const auto still_open = [&port, session] { return port.is_open(session); };
    if (gates.suspend != nullptr && !gates.suspend->pass(still_open)) return false;
    if (gates.pacing != nullptr) {
        while (!gates.pacing->wait_for(kPacingLookMs)) {
            if (!still_open()) return false;
        }
    }
    return true;
}

}  // namespace

ReaderEnd run_reader_loop(platform::SerialPort& port, ReaderStart start,
                          const std::function<void(std::uint8_t)>& on_byte, ReaderGates gates) {
    const platform::PortSession session = port.session();
    if (start == ReaderStart::Purge) port.purge();
    for (;;) {
        if (!port.is_open(session)) return ReaderEnd::PortClosed;
        if (!pass_gates(port, session, gates)) return ReaderEnd::PortClosed;
        switch (port.wait_readable(session)) {
        case platform::WaitResult::Closed: return ReaderEnd::PortClosed;
        case platform::WaitResult::Lost: return ReaderEnd::PortLost;
        case platform::WaitResult::Data: break;
        }
        while (auto byte = port.read_byte(session)) on_byte(*byte);
    }
}

}  // namespace zel

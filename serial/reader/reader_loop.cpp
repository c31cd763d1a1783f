#include "serial/reader/reader_loop.h"

namespace zel {

namespace {

// How often a reader waiting for the pacing event looks whether its port is still open.
constexpr unsigned kPacingLookMs = 20;
// How often a reader whose device went away looks whether it is back: soon enough that a
// replugged adapter loses no more than a few readings, seldom enough to cost nothing.
constexpr unsigned kReturnLookMs = 250;

// False when the port was closed while the reader waited at a gate.
// A reader waiting for the pacing event still parks when asked to: the window thread suspends a
// triggered reader between triggers, with the event reset.
bool pass_gates(platform::SerialPort& port, platform::PortSession session, const ReaderGates& gates) {
    const auto still_open = [&port, session] { return port.is_open(session); };
    for (;;) {
        if (gates.suspend != nullptr && !gates.suspend->pass(still_open)) return false;
        if (gates.pacing == nullptr || gates.pacing->wait_for(kPacingLookMs)) return true;
        if (!still_open()) return false;
    }
}

bool suspend_asked(const ReaderGates& gates) {
    return gates.suspend != nullptr && gates.suspend->suspend_requested();
}

// Waits for a lost device to come back at its path; false when the port is closed first.
bool await_device(platform::SerialPort& port, platform::PortSession& session) {
    for (;;) {
        switch (port.await_return(session, kReturnLookMs)) {
        case platform::ReturnResult::Returned: return true;
        case platform::ReturnResult::Closed: return false;
        case platform::ReturnResult::Absent: break;
        }
    }
}

}  // namespace

void run_reader_loop(ReaderSession& reader, ReaderStart start, const std::function<void(std::uint8_t)>& on_byte,
                     ReaderGates gates) {
    platform::SerialPort& port = reader.port();
    platform::PortSession& session = reader.id();
    if (start == ReaderStart::Purge) port.purge();
    for (;;) {
        if (reader.closed() || !pass_gates(port, session, gates)) return;
        switch (port.wait_readable(session)) {
        case platform::WaitResult::Closed: return;
        case platform::WaitResult::Lost:
            if (!await_device(port, session)) return;
            continue;
        case platform::WaitResult::Data: break;
        }
        // A reader asked to park leaves the rest of the burst to whoever reads the port next.
        // Once the burst is used up the reader goes back to waiting on the port itself, rather
        // than waking again when the read time-outs end; a paced reader keeps the time-outs, so
        // a frame that arrives in pieces is read whole before it meets its gate again.
        const platform::ReadWait wait = gates.pacing == nullptr ? platform::ReadWait::None
                                                                : platform::ReadWait::AsTimeoutsSay;
        while (!suspend_asked(gates)) {
            const auto byte = port.read_byte(session, wait);
            if (!byte) break;
            on_byte(*byte);
        }
    }
}

}  // namespace zel

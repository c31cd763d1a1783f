#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "platform/serial/serial_port.h"
#include "serial/reader/reader_thread.h"

namespace zel {

// Cooperative suspension of a reader thread: the window thread asks, the reader parks at the
// top of its next loop turn and waits there until it is resumed.
class SuspendGate {
public:
    // Window thread.
    void suspend();
    void resume();
    bool parked() const;

    // Reader thread.
    bool suspend_requested() const;
    // Waits while suspended and returns true once open. `still_wanted`, when given, is asked
    // every few milliseconds while parked: once it says no (the port was closed) the reader gives
    // up the wait and false is returned.
    bool pass(const std::function<bool()>& still_wanted = {});

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_open;
    // Written under the mutex, for the wait; read without it by the reader at every byte.
    std::atomic<bool> m_suspend{false};
    bool m_parked = false;
};

// Window thread: asks the reader to park, releases its pending read on `port`, and waits until
// it is parked (or has ended), at most a second.
void park_reader(SuspendGate& gate, const ReaderThread& thread, platform::SerialPort& port);

}  // namespace zel

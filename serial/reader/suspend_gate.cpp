/*
 * Implements the cooperative park: suspend() sets the flag, the reader's pass() parks on a
 * condition variable until resume() clears it, and park_reader() polls parked() until the reader
 * has arrived, it has ended, or kParkWait runs out.
 */
#include "serial/reader/suspend_gate.h"

#include <chrono>
#include <thread>

namespace zel {

namespace {

// How often a parked reader looks whether it is still wanted.
constexpr std::chrono::milliseconds kParkedLook{20};
constexpr auto kParkWait = std::chrono::milliseconds(1000);
constexpr auto kParkLook = std::chrono::milliseconds(1);

}  // namespace

void SuspendGate::suspend() {
    std::lock_guard lock(m_mutex);
    m_suspend = true;
}

void SuspendGate::resume() {
    {
        std::lock_guard lock(m_mutex);
        m_suspend = false;
    }
    // Notified after the lock is released, so a woken reader can take the mutex at once.
    m_open.notify_all();
}

bool SuspendGate::parked() const {
    std::lock_guard lock(m_mutex);
    return m_parked;
}

bool SuspendGate::suspend_requested() const { return m_suspend.load(); }

bool SuspendGate::pass(const std::function<bool()>& still_wanted) {
    std::unique_lock lock(m_mutex);
    if (!m_suspend) return true;
    m_parked = true;
    bool open = true;
    // Without a callback the reader waits only for resume(); with one it wakes every kParkedLook
    // to ask it.
    if (!still_wanted) {
        m_open.wait(lock, [this] { return !m_suspend; });
    } else {
        while (m_suspend) {
            if (!still_wanted()) {
                open = false;
                break;
            }
            m_open.wait_for(lock, kParkedLook);
        }
    }
    // Cleared on both ways out, so parked() is true only while the reader is actually inside the
    // wait.
    m_parked = false;
    return open;
}

void park_reader(SuspendGate& gate, const ReaderThread& thread, platform::SerialPort& port) {
    gate.suspend();
    // Releases a read the reader is blocked in, so it can reach the top of its loop and park.
    port.abort_read();
    const auto until = std::chrono::steady_clock::now() + kParkWait;
    while (!gate.parked() && thread.running() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(kParkLook);
}

}  // namespace zel

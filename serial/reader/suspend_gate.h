#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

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
    bool m_suspend = false;
    bool m_parked = false;
};

}  // namespace zel

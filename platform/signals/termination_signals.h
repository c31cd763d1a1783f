#pragma once

// SIGINT and SIGTERM turned into a call on an ordinary thread. The signal handler only writes
// the signal's number into a pipe; a watcher thread reads it and calls the callback, which may
// then post to the window thread. No work is ever done inside the handler itself.

#include <functional>
#include <thread>

namespace zel::platform {

class TerminationSignals {
public:
    TerminationSignals() = default;
    ~TerminationSignals() { stop(); }
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Installs the handlers; on_signal runs on the watcher thread with the signal number, once per
    // signal received. False when the pipe or the handlers could not be set up, or when another
    // instance already watches (the handlers are process-wide).
    bool start(std::function<void(int)> on_signal);
    // Restores the handlers that were there before and ends the watcher.
    void stop();

private:
    std::thread m_watcher;
    int m_pipe[2] = {-1, -1};
    bool m_started = false;
};

}  // namespace zel::platform

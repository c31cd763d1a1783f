#pragma once

// SIGINT, SIGTERM and the front request turned into a call on an ordinary thread. The signal
// handler only writes the signal's number into a pipe; a watcher thread reads it and calls the
// callback, which may then post to the window thread. No work is ever done inside the handler.

#include <signal.h>

#include <functional>
#include <thread>

namespace zel::platform {

// What a second copy sends the running one to bring it to the front.
inline constexpr int kFrontRequestSignal = SIGUSR1;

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
    // Restores the handlers that were there before and ends the watcher. The front request is
    // left ignored rather than to its default action, which ends the process: a second copy may
    // have read this one's process id just before.
    void stop();

private:
    std::thread m_watcher;
    int m_pipe[2] = {-1, -1};
    bool m_started = false;
};

}  // namespace zel::platform

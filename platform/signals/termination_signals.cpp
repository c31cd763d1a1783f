/*
 * Carries SIGINT, SIGTERM and kFrontRequestSignal to a normal thread through a self-pipe. start()
 * claims the one process-wide write end, installs a handler that writes each signal's number as a
 * byte, and starts a watcher thread that reads the bytes and calls the callback. stop() puts the
 * earlier handlers back, withdraws the write end and sends kStopByte. The watcher ends on
 * kStopByte after handing on the bytes queued before it.
 */
#include "platform/signals/termination_signals.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace zel::platform {

namespace {

// The write end the handler uses; -1 while nobody watches.
std::atomic<int> g_write_fd{-1};
// The handlers found by start(), which stop() puts back.
struct sigaction g_previous_int {};
struct sigaction g_previous_term {};
struct sigaction g_previous_front {};

// Stop request from stop(): a byte that no signal number uses.
constexpr unsigned char kStopByte = 0;

// Only calls write() and keeps errno as it was, so the interrupted code sees no change. Each
// signal number is sent as a single byte.
extern "C" void on_termination_signal(int number) {
    const int saved = errno;
    const int fd = g_write_fd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(number);
        [[maybe_unused]] ssize_t n = ::write(fd, &byte, 1);
    }
    errno = saved;
}

}  // namespace

bool TerminationSignals::start(std::function<void(int)> on_signal) {
    if (m_started) return false;
    if (::pipe2(m_pipe, O_CLOEXEC) != 0) return false;
    int expected = -1;
    // Only one instance can own the write end; a second start() loses the exchange and closes its
    // own pipe.
    if (!g_write_fd.compare_exchange_strong(expected, m_pipe[1])) {
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
        m_pipe[0] = m_pipe[1] = -1;
        return false;
    }
    // A full pipe drops a signal rather than blocking inside the handler.
    ::fcntl(m_pipe[1], F_SETFL, ::fcntl(m_pipe[1], F_GETFL) | O_NONBLOCK);
    struct sigaction action {};
    action.sa_handler = on_termination_signal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes most system calls interrupted by these signals resume rather than fail with
    // EINTR.
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &g_previous_int);
    ::sigaction(SIGTERM, &action, &g_previous_term);
    ::sigaction(kFrontRequestSignal, &action, &g_previous_front);
    m_started = true;
    m_watcher = std::thread([fd = m_pipe[0], on_signal = std::move(on_signal)] {
        for (;;) {
            unsigned char byte = 0;
            const ssize_t n = ::read(fd, &byte, 1);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || byte == kStopByte) return;
            on_signal(byte);
        }
    });
    return true;
}

void TerminationSignals::stop() {
    if (!m_started) return;
    ::sigaction(SIGINT, &g_previous_int, nullptr);
    ::sigaction(SIGTERM, &g_previous_term, nullptr);
    if (g_previous_front.sa_handler == SIG_DFL) g_previous_front.sa_handler = SIG_IGN;
    ::sigaction(kFrontRequestSignal, &g_previous_front, nullptr);
    // Cleared before the stop byte is written, so the handler writes nothing after it.
    g_write_fd.store(-1);
    const unsigned char stop_byte = kStopByte;
    [[maybe_unused]] ssize_t n = ::write(m_pipe[1], &stop_byte, 1);
    // Joined before the descriptors close, so the watcher never reads from a closed or reused
    // descriptor.
    if (m_watcher.joinable()) m_watcher.join();
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
    m_pipe[0] = m_pipe[1] = -1;
    m_started = false;
}

}  // namespace zel::platform

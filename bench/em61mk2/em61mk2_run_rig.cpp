#include "bench/em61mk2/em61mk2_run_rig.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "app/app_state.h"
#include "core/build_config.h"

namespace zel::bench {

namespace {

// How long the player waits for bytes before it looks whether it should end.
constexpr int kPlayerLookMs = 20;

devsim::TriggeredSignal signal_answering(devsim::TriggeredSignal::Answer answer) {
    devsim::TriggeredSignal signal;
    signal.answer = answer;
    return signal;
}

}  // namespace

PlayedEm61Mk2::PlayedEm61Mk2(const test::PseudoTerminal& pty, devsim::TriggeredSignal::Answer answer)
    : m_pty(pty), m_instrument(signal_answering(answer)) {
    // A purge of the port may empty what poll reported; a blocking read would then hold the thread.
    ::fcntl(m_pty.master(), F_SETFL, ::fcntl(m_pty.master(), F_GETFL) | O_NONBLOCK);
    m_thread = std::thread([this] { play(); });
}

PlayedEm61Mk2::~PlayedEm61Mk2() {
    m_running.store(false);
    if (m_thread.joinable()) m_thread.join();
}

bool PlayedEm61Mk2::send(std::string_view bytes) const {
    while (!bytes.empty() && m_running.load()) {
        pollfd p{m_pty.master(), POLLOUT, 0};
        if (::poll(&p, 1, kPlayerLookMs) <= 0) continue;
        const ssize_t n = ::write(m_pty.master(), bytes.data(), bytes.size());
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return bytes.empty();
}

void PlayedEm61Mk2::play() {
    const auto start = std::chrono::steady_clock::now();
    char buffer[256];
    while (m_running.load()) {
        pollfd p{m_pty.master(), POLLIN, 0};
        if (::poll(&p, 1, kPlayerLookMs) <= 0) continue;
        const ssize_t n = ::read(m_pty.master(), buffer, sizeof buffer);
        if (n <= 0) {
            // Emptied by a purge, or hung up while no run holds the port.
            if (n < 0 && errno != EAGAIN) std::this_thread::sleep_for(std::chrono::milliseconds(kPlayerLookMs));
            continue;
        }
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const std::string answer = m_instrument.receive({buffer, static_cast<std::size_t>(n)}, seconds);
        if (!answer.empty()) send(answer);
    }
}

Em61Mk2RunRig::Em61Mk2RunRig(devsim::TriggeredSignal::Answer answer)
    : StreamRunRig({&kEm61Mk2Build, "zel-bench-em61mk2", "My Documents\\DATAZEL61MK2", "B", ".P61",
                    [](AppState& app) {
                        // Every frame reaches the window: the Auto survey mode's decimation comes out at 1.
                        app.settings.reading_interval = 0.05f;
                    }}),
      m_played(instrument(), answer) {}

}  // namespace zel::bench

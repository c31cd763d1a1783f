/*
 * Plays each stream's emissions into its pseudo-terminal master from one thread of its own. The
 * constructor makes every master non-blocking, records the start time and launches play. At each
 * wake-up, play writes everything whose due time has passed, then sleeps until the earliest next
 * one. stop clears m_running, which both play and send check, and then joins; only after that are
 * cpu_seconds and failed_writes final.
 */
#include "bench/logging_run/paced_writer.h"

#include <fcntl.h>
#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace zel::bench {

namespace {

double thread_cpu_seconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

PacedWriter::Clock::time_point due(PacedWriter::Clock::time_point start, const PacedStream& s, std::uint64_t n) {
    // Emission n is due n/rate seconds after start: at 13 a second, emission 26 is due at 2 s, and
    // emission 0 at once.
    return start + std::chrono::duration_cast<PacedWriter::Clock::duration>(
                       std::chrono::duration<double>(static_cast<double>(n) / s.rate));
}

}  // namespace

// The master is written without blocking: a program that stopped reading must not hold the
// writer, and with it stop(), forever.
bool PacedWriter::send(const test::PseudoTerminal& pty, std::string_view bytes) const {
    while (!bytes.empty()) {
        if (!m_running.load()) return false;
        pollfd p{pty.master(), POLLOUT, 0};
        // Waits at most 10 ms for room, so a stopped writer notices m_running within that time.
        if (::poll(&p, 1, 10) <= 0) continue;
        const ssize_t n = ::write(pty.master(), bytes.data(), bytes.size());
        if (n < 0 && errno != EAGAIN && errno != EINTR) return false;
        if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

PacedWriter::PacedWriter(std::vector<PacedStream> streams)
    : m_streams(std::move(streams)) {
    // Set before the thread starts, so every write in send returns at once instead of blocking.
    for (const PacedStream& s : m_streams) ::fcntl(s.pty->master(), F_SETFL, ::fcntl(s.pty->master(), F_GETFL) | O_NONBLOCK);
    m_start = Clock::now();
    m_thread = std::thread([this] { play(); });
}

PacedWriter::~PacedWriter() { stop(); }

void PacedWriter::stop() {
    m_running.store(false);
    if (m_thread.joinable()) m_thread.join();
}

PacedWriter::Clock::time_point PacedWriter::last_due() const {
    Clock::time_point last = m_start;
    for (const PacedStream& s : m_streams)
        if (s.count > 0) last = std::max(last, due(m_start, s, s.count - 1));
    return last;
}

void PacedWriter::play() {
    const double cpu_at_start = thread_cpu_seconds();
    std::vector<std::uint64_t> next(m_streams.size(), 0);
    std::string batch;
    while (m_running.load()) {
        const Clock::time_point now = Clock::now();
        Clock::time_point wake = Clock::time_point::max();
        for (std::size_t i = 0; i < m_streams.size(); ++i) {
            const PacedStream& s = m_streams[i];
            // Everything due goes in one write, so that the writer's system calls do not cap
            // high rates.
            batch.clear();
            while (next[i] < s.count && due(m_start, s, next[i]) <= now) batch += s.emission(next[i]++);
            if (!batch.empty() && !send(*s.pty, batch)) ++m_failed_writes;
            if (next[i] < s.count) wake = std::min(wake, due(m_start, s, next[i]));
        }
        // Every stream has written its whole count, so the thread ends on its own without waiting
        // for stop.
        if (wake == Clock::time_point::max()) break;
        std::this_thread::sleep_until(wake);
    }
    m_cpu_seconds = thread_cpu_seconds() - cpu_at_start;
}

}  // namespace zel::bench

#pragma once

// Plays devices on pseudo-terminals at set rates from a thread of its own, on an absolute
// schedule: each wake-up writes every sentence due by then, so a rate holds above the
// resolution of a sleep and a late wake-up catches up instead of lowering the rate.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/pseudo_terminal.h"

namespace zel::bench {

struct PacedStream {
    const test::PseudoTerminal* pty = nullptr;
    double rate = 1.0;                           // emissions a second
    std::uint64_t count = 0;                     // emissions to write
    std::function<std::string(std::uint64_t)> emission;  // the bytes of emission n (0, 1, ...)
};

class PacedWriter {
public:
    using Clock = std::chrono::steady_clock;

    explicit PacedWriter(std::vector<PacedStream> streams);
    ~PacedWriter();
    PacedWriter(const PacedWriter&) = delete;
    PacedWriter& operator=(const PacedWriter&) = delete;

    // Ends the writing, early if need be, and waits for the thread; the figures below are
    // final afterwards.
    void stop();

    Clock::time_point start() const { return m_start; }
    // When the last emission of all streams was due.
    Clock::time_point last_due() const;
    // CPU time of the writer thread itself, so the program's share can be told apart.
    double cpu_seconds() const { return m_cpu_seconds; }
    // Writes the pseudo-terminal did not take whole before the writer was stopped.
    std::uint64_t failed_writes() const { return m_failed_writes; }

private:
    void play();
    bool send(const test::PseudoTerminal& pty, std::string_view bytes) const;

    std::vector<PacedStream> m_streams;
    Clock::time_point m_start;
    std::atomic<bool> m_running{true};
    double m_cpu_seconds = 0.0;
    std::uint64_t m_failed_writes = 0;
    std::thread m_thread;
};

}  // namespace zel::bench

#pragma once

// The device on the EM38-MK2's output port: a thread that reads everything the program writes to
// the port's pseudo-terminal, as a receiving device would, and counts the lines.

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <thread>

#include "tests/support/pseudo_terminal.h"

namespace zel::bench {

class OutputDrain {
public:
    OutputDrain() : m_thread([this] { drain(); }) {}
    ~OutputDrain() {
        m_stop = true;
        m_thread.join();
    }
    OutputDrain(const OutputDrain&) = delete;
    OutputDrain& operator=(const OutputDrain&) = delete;

    const std::string& path() const { return m_port.path(); }
    std::uint64_t lines() const { return m_lines.load(); }

private:
    void drain() {
        char buffer[4096];
        while (!m_stop) {
            pollfd p{m_port.master(), POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const ssize_t n = ::read(m_port.master(), buffer, sizeof buffer);
            if (n > 0) m_lines += static_cast<std::uint64_t>(std::count(buffer, buffer + n, '\n'));
        }
    }

    test::PseudoTerminal m_port;
    std::atomic<bool> m_stop{false};
    std::atomic<std::uint64_t> m_lines{0};
    std::thread m_thread;
};

}  // namespace zel::bench

#include "gps/gps_monitor/monitor_reader.h"

#include <chrono>
#include <thread>
#include <utility>

#include "gps/gps_monitor/monitor_framer.h"

namespace zel {

namespace {

// A device that has gone answers every read at once; waiting as long as a read of a silent port
// would keeps the loop from spinning until the operator leaves the window.
constexpr auto kLostPortPace = std::chrono::milliseconds(10);
constexpr auto kInstantRead = std::chrono::milliseconds(1);

}  // namespace

// A reader still running when its window goes would read on for ever: its port is closed so that
// it leaves, and the thread's end is awaited.
MonitorReader::~MonitorReader() {
    if (m_thread.running() && m_port != nullptr) m_port->close();
    resume();
}

bool MonitorReader::start(platform::SerialPort& port, platform::Window window) {
    if (m_thread.running()) return false;
    m_window = window;
    m_port = &port;
    // A pause asked for while no reader ran must not hold the new one.
    resume();
    const platform::PortSession session = port.session();
    // Silence counts from the start, taken here so that it does not depend on when the thread runs.
    const platform::Tick started = m_clock.tick();
    return m_thread.start([this, &port, session, started] { read(port, session, started); });
}

void MonitorReader::suspend(platform::SerialPort& port, platform::WindowSystem& ui) {
    m_gate.suspend();
    port.abort_read();
    ui.wait_serving([this] { return m_gate.parked() || !running(); }, kStopWaitMs);
}

void MonitorReader::resume() { m_gate.resume(); }

void MonitorReader::end(platform::SerialPort& port, platform::WindowSystem& ui) {
    port.close();
    resume();
    if (ui.wait_serving([this] { return !running(); }, kStopWaitMs) == platform::WaitEnd::Satisfied)
        m_thread.join();
    else
        m_thread.abandon();
}

std::optional<std::string> MonitorReader::take_line() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_line, std::nullopt);
}

void MonitorReader::read(platform::SerialPort& port, platform::PortSession session, platform::Tick started) {
    MonitorFramer framer;
    platform::Tick last_line = started;
    port.purge();
    while (port.is_open(session)) {
        m_gate.pass();
        if (!port.is_open(session)) break;
        const auto burst_start = std::chrono::steady_clock::now();
        bool any = false;
        while (!m_gate.suspend_requested()) {
            const auto byte = port.read_byte(session);
            if (!byte) break;
            any = true;
            if (auto line = framer.feed(*byte)) {
                last_line = m_clock.tick();
                deliver(std::move(*line));
            }
        }
        // The tick is taken before the window lists the text: silence counts from then on.
        if (const platform::Tick now = m_clock.tick(); now - last_line > kSilenceMs) {
            last_line = now;
            deliver(kNoDataText);
        }
        if (!any && std::chrono::steady_clock::now() - burst_start < kInstantRead)
            std::this_thread::sleep_for(kLostPortPace);
    }
}

void MonitorReader::deliver(std::string line) {
    {
        std::lock_guard lock(m_mutex);
        m_line = std::move(line);
    }
    m_window.send(kMonitorLineMessage);
}

}  // namespace zel

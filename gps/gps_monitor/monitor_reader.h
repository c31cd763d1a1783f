#pragma once

// The Monitor GPS window's own reader: every line the GPS port delivers goes to the window's
// list, and a silent receiver shows as "NO DATA" once per kSilenceMs.
//
// The reader reads without waiting for a port event, so that it notices silence: each read waits
// at most the GPS port's read time-out. It hands each line over and sends the window its message,
// so it waits until the window has listed the line. The window thread suspends it around pauses,
// writes and the close of the port; suspending is cooperative, the reader parks at the top of its
// loop, and the window thread serves the reader's messages while it waits for that.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/message.h"
#include "platform/ui/window.h"
#include "platform/ui/window_system.h"
#include "serial/reader/reader_thread.h"
#include "serial/reader/suspend_gate.h"

namespace zel {

// Sent by the reader to the monitor window for each line; no parameters.
inline constexpr platform::MessageId kMonitorLineMessage = platform::msg::user + 40;
inline constexpr const char* kNoDataText = "NO DATA";

class MonitorReader {
public:
    static constexpr platform::Tick kSilenceMs = 7000;
    // How long the window thread waits for the reader to park or to leave.
    static constexpr std::uint32_t kStopWaitMs = 2000;

    explicit MonitorReader(const platform::Clock& clock) : m_clock(clock) {}
    ~MonitorReader();
    MonitorReader(const MonitorReader&) = delete;
    MonitorReader& operator=(const MonitorReader&) = delete;

    // Starts reading the open port for `window`; false while a reader started earlier still runs.
    bool start(platform::SerialPort& port, platform::Window window);
    // Window thread: returns once the reader is parked (or has ended), serving its messages
    // meanwhile.
    void suspend(platform::SerialPort& port, platform::WindowSystem& ui);
    void resume();
    // Window thread: closes the port and waits until the reader has left.
    void end(platform::SerialPort& port, platform::WindowSystem& ui);
    bool running() const { return m_thread.running(); }

    // Window thread, on kMonitorLineMessage: the line the reader handed over.
    std::optional<std::string> take_line();

private:
    void read(platform::SerialPort& port, platform::PortSession session, platform::Tick started);
    void deliver(std::string line);

    const platform::Clock& m_clock;
    platform::Window m_window;
    platform::SerialPort* m_port = nullptr;  // the port the reader reads

    SuspendGate m_gate;
    std::mutex m_mutex;  // guards the line handed over
    std::optional<std::string> m_line;

    ReaderThread m_thread;
};

}  // namespace zel

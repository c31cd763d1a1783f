#pragma once

// The MineLab F3's reader thread: frames the instrument's stream, turns each complete frame into
// an F3 sentence and hands every factor-th one over through the instrument ring with the F3
// message. Every complete frame, handed over or not, stamps the instrument frame tick; a handed
// over frame carries that tick as its F3 sentence tick. The F3's frames do not clear the no-data
// counter: its watchdog reads the frame tick alone.

#include <atomic>

#include "core/run/run_objects.h"
#include "instruments/family/instrument_family.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/window.h"
#include "serial/reader/reader_thread.h"

namespace zel {

class F3Reader : public InstrumentReaders {
public:
    // `soft_marker`: set by the operator's marker key; the next frame handed over takes the mark.
    F3Reader(RunObjects& run, const platform::Clock& clock, platform::Window logging_window,
             std::atomic<bool>& soft_marker)
        : m_run(run), m_clock(clock), m_window(logging_window), m_soft_marker(soft_marker) {}
    ~F3Reader() override { join(); }

    // Run start, with the port open; false while a reader started earlier still runs.
    bool start(platform::SerialPort& port);
    // Run end, after the port was closed: the reader has left or leaves at once.
    void join() { m_thread.join(); }
    bool running() const override { return m_thread.running(); }

private:
    void read(platform::SerialPort& port);

    RunObjects& m_run;
    const platform::Clock& m_clock;
    platform::Window m_window;
    std::atomic<bool>& m_soft_marker;
    ReaderThread m_thread;
};

}  // namespace zel

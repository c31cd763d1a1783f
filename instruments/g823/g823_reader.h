#pragma once

// The G823's reader thread: frames each sentence, marks it while the operator's marker countdown
// runs, hands it over through the instrument ring and posts the G823 sentence message. It never
// waits for the window thread, and every sentence that passes the framer is handed over, so each
// reading taken while Logging is recorded once, in order.

#include <atomic>

#include "core/run/run_objects.h"
#include "instruments/family/instrument_family.h"
#include "instruments/g823/g823_framer.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/window.h"
#include "serial/reader/reader_thread.h"

namespace zel {

// Takes one mark off the countdown when any is left: the sentence that takes it is marked. The
// reader takes it rather than the handler, so that sentences queued before the handler runs are
// never marked more often than the key asked for.
bool take_marker(std::atomic<int>& countdown);

class G823Reader : public InstrumentReaders {
public:
    G823Reader(RunObjects& run, std::atomic<int>& marker_countdown, const platform::Clock& clock,
               platform::Window logging_window)
        : m_run(run), m_marker_countdown(marker_countdown), m_clock(clock), m_window(logging_window) {}

    // Run start, with the port open; the sensor count is read once, here. False while a reader
    // started earlier still runs.
    bool start(platform::SerialPort& port, int sensors);
    void join() { m_thread.join(); }
    bool running() const override { return m_thread.running(); }

private:
    void read(platform::SerialPort& port, int sensors);

    RunObjects& m_run;
    std::atomic<int>& m_marker_countdown;
    const platform::Clock& m_clock;
    platform::Window m_window;
    ReaderThread m_thread;
};

}  // namespace zel

#pragma once

// The EM family's reader thread: frames the meter's stream and hands every factor-th frame that
// starts with "T" over through the instrument ring. A frame of any other start proves nothing
// and is dropped, but it takes its turn in the decimation count. The EM-family reader sends the
// message and waits until the window thread has handled the frame; the alternative EM38 reader
// posts it and reads on.

#include <cstddef>

#include "core/catalogue/run_machinery.h"
#include "core/run/run_objects.h"
#include "instruments/family/instrument_family.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/window.h"
#include "serial/reader/reader_thread.h"

namespace zel {

// What the reader thread shares with the window thread; all of it outlives a run.
struct EmReaderLink {
    RunObjects& run;
    const platform::Clock& clock;
    platform::Window window;
    std::size_t frame_length;
    Delivery delivery;
};

class EmReader : public InstrumentReaders {
public:
    explicit EmReader(EmReaderLink link) : m_link(link) {}
    // Run end, after the port was closed: waits for the reader to leave, serving the message it
    // may be sending meanwhile.
    ~EmReader() override;

    // Run start, with the port open; false while a reader started earlier still runs.
    bool start(platform::SerialPort& port);
    bool running() const override { return m_thread.running(); }

private:
    EmReaderLink m_link;
    ReaderThread m_thread;
};

}  // namespace zel

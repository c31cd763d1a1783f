#pragma once

// The EM38-MK2's threads: the reader frames the meter's binary stream, adds the markers to each
// frame's status byte and sends every factor-th frame through the instrument ring, waiting until
// the window thread has handled it; the external-marker thread follows a switch on the modem
// lines of a port of its own. When the marker port is the instrument port, the reader reads that
// port's modem lines itself before each wait for bytes.

#include <atomic>

#include "core/run/run_objects.h"
#include "instruments/family/instrument_family.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/window.h"
#include "serial/reader/reader_thread.h"

namespace zel {

// What the threads share with the window thread; all of it outlives a run.
struct Em38Mk2Link {
    RunObjects& run;
    const platform::Clock& clock;
    platform::Window window;
    const std::atomic<bool>& soft_marker;
};

// The status word of the modem lines as the marker reads it: CTS 0x10, DSR 0x20, ring 0x40,
// carrier 0x80.
std::int32_t modem_status_word(const platform::ModemLines& lines);

class Em38Mk2Readers : public InstrumentReaders {
public:
    explicit Em38Mk2Readers(Em38Mk2Link link) : m_link(link) {}
    // Run end, after the ports were closed: waits for both to leave, serving the message the
    // reader may be sending meanwhile.
    ~Em38Mk2Readers() override;

    // Run start, with the instrument port open. `marker_on_instrument`: the marker port is the
    // instrument port. `marker`: a separate marker port, open, or null.
    void start(platform::SerialPort& instrument, bool marker_on_instrument, platform::SerialPort* marker);
    bool running() const override { return m_reader.running(); }

private:
    Em38Mk2Link m_link;
    ReaderThread m_reader;
    ReaderThread m_marker;
};

}  // namespace zel

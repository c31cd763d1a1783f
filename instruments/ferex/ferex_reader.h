#pragma once

// The Ferex's reader thread. Each good frame goes through the instrument ring and the Ferex
// frame message is sent: the reader waits until the window thread has handled (and recorded)
// it. Malformed frames are recorded by the reader itself while the run is Logging, as raw
// records with probe digit 0; the data file's lock keeps them whole beside the window thread's
// records, and because good frames are sent, every record lands in the order its bytes came.
// A Ferex frame is no sign of life for the watchdog's count: the no-data counter runs over the
// whole run.

#include "core/records/record_writer.h"
#include "core/run/run_objects.h"
#include "instruments/family/instrument_family.h"
#include "platform/clock/clock.h"
#include "platform/serial/serial_port.h"
#include "platform/ui/window.h"
#include "serial/reader/reader_thread.h"

namespace zel {

// What the reader thread shares with the window thread; all of it outlives a run.
struct FerexLink {
    RunObjects& run;
    const SharedRunState& state;
    RecordWriter& records;
    const platform::Clock& clock;
    platform::Window window;
};

class FerexReader : public InstrumentReaders {
public:
    explicit FerexReader(FerexLink link) : m_link(link) {}
    // Run end, after the port was closed: waits for the reader to leave, serving the message it
    // may be sending meanwhile.
    ~FerexReader() override;

    // Run start, with the port open; false while a reader started earlier still runs.
    bool start(platform::SerialPort& port);
    bool running() const override { return m_thread.running(); }

private:
    FerexLink m_link;
    ReaderThread m_thread;
};

}  // namespace zel

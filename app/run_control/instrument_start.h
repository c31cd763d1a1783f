#pragma once

// Starting the instrument side of a run once its port is open: per type, the waits, the reader
// threads and the run timer, in the order the instrument needs them.

#include "core/build_config.h"
#include "platform/ui/window.h"

namespace zel {

struct AppState;

// Timer 1 of the logging window, the only timer of a run.
inline constexpr platform::TimerId kRunTimerId = 1;

enum class InstrumentStart {
    Started,
    HandshakeFailed,  // the instrument did not answer its start handshake
    NotBuilt,         // this build's readers are not part of the program yet
    MarkerPortFailed, // the EM38-MK2's external-marker port could not be opened
};

InstrumentStart start_instrument(AppState& app);
// Opens the instrument port with the build's configuration; true for a simulated instrument,
// which has none.
bool open_instrument_port(AppState& app);

void start_run_timer(AppState& app, int interval_ms);
void stop_run_timer(AppState& app);

// Wakes the reader from the read it waits in, without losing a byte.
void abort_instrument_read(AppState& app);
// The MineLab F3's reader counts its decimation afresh. The frame it is collecting is kept: its
// bytes came in order from the instrument, and dropping it would lose a reading.
void reset_f3_counters(AppState& app);

}  // namespace zel

#pragma once

// What the window thread keeps for the logging run it started: the reader threads, the
// connection watchdog, the GPS track and the run's own flags. Created empty
// with the program; a run start fills it and the run end empties it again.
//
// The threads and the watchdog are held through declarations only, so that every file reaching
// the program state does not also take in the reader and watchdog headers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/run/storage_outlook.h"
#include "instruments/family/instrument_family.h"
#include "platform/power/power_status.h"

namespace zel {

class GpsReaderThread;
class ConnectionWatchdog;

// Each is defined next to the code that builds the part.
template <class T>
struct RunPartDeleter {
    void operator()(T* part) const;
};
template <class T>
using RunPart = std::unique_ptr<T, RunPartDeleter<T>>;

struct RunControl {
    std::unique_ptr<InstrumentReaders> instrument;  // through the build's family
    RunPart<GpsReaderThread> gps_reader;
    RunPart<ConnectionWatchdog> watchdog;


    StorageOutlook storage;  // of the open data file

    bool logging_window_shown = false;
    bool run_ended = false;
    bool run_timer_running = false;
    int run_timer_interval_ms = 0;  // while it runs

    // Where the memory check reads the free memory; tests point it at a file of their own.
    std::string meminfo_file = platform::kMemInfoFile;
};

// Whether a reader of the instrument runs, or the simulator that stands in for it.
bool instrument_running(const RunControl& control);

}  // namespace zel

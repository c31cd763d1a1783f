// The run's reader threads are complete types only here and where they are started.
#include "app/run_control/run_control.h"

#include "gps/nmea/nmea_reader.h"

namespace zel {

template <>
void RunPartDeleter<GpsReaderThread>::operator()(GpsReaderThread* part) const { delete part; }

bool instrument_running(const RunControl& c) {
    return c.instrument && c.instrument->running();
}

}  // namespace zel

// The run's reader threads are complete types only here and where they are started.
#include "app/run_control/run_control.h"

#include "gps/nmea/nmea_reader.h"
#include "instruments/grad601/grad601_reader.h"

namespace zel {

template <>
void RunPartDeleter<Grad601Reader>::operator()(Grad601Reader* part) const { delete part; }
template <>
void RunPartDeleter<Grad601Simulator>::operator()(Grad601Simulator* part) const { delete part; }
template <>
void RunPartDeleter<GpsReaderThread>::operator()(GpsReaderThread* part) const { delete part; }

bool instrument_running(const RunControl& c) {
    return (c.grad601_reader && c.grad601_reader->running()) || (c.grad601_simulator && c.grad601_simulator->running());
}

}  // namespace zel

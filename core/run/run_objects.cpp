/*
 * Returns the shared run objects to a new run's starting state; both last-data ticks start at now,
 * so time without data counts from run start.
 */
#include "core/run/run_objects.h"

namespace zel {

void RunObjects::reset_for_run(platform::Tick now) {
    instrument.clear();
    gps.clear();
    instrument_data_tick.store(now);
    instrument_frame_tick.store(now);
    no_data_counter.store(0);
    decimation_counter.store(0);
    gps_reader_state.store(GpsReaderState::NotStarted);
    trigger_ready.store(0);
    marker_status.store(0);
    pacing.reset();
}

}  // namespace zel

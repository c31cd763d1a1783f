/*
 * Resets the GPS fix state at run boundaries: starting a run, starting logging and ending a run.
 */
#include "gps/fix/gps_fix.h"

namespace zel {

void start_fix_run(GpsFixState& state, float y_offset) {
    state.current.first_fix_received = false;
    state.current.dop = kNoDop;
    state.offset_mode = offset_mode(y_offset);
    // Without this, the next run's offsets would follow the previous run's last heading.
    state.heading.reset();
    state.saved.clear();
}

void begin_fix_logging(GpsFixState& state) {
    state.history.clear();
    state.offset_state = OffsetState::Start;
}

void end_fix_run(GpsFixState& state) {
    state.current.first_fix_received = false;
    state.saved.clear();
}

}  // namespace zel

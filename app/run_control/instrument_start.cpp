#include "app/run_control/instrument_start.h"

#include <optional>

#include "app/app_state.h"
#include "app/run_control/run_watchdog.h"
#include "core/catalogue/run_machinery.h"

namespace zel {

namespace {

constexpr int kSettleBeforeReaderMs = 100;
constexpr int kSettleAfterReaderMs = 50;

RunVariant run_variant(const ProgramState& program) { return {.em61mk2_type = program.settings.em61mk2_type}; }

}  // namespace

// The family starts its readers; the catalogue says whether a run timer watches them and at what
// interval. A reader nobody watches (the simulator) gets no watchdog and no timer.
InstrumentStart start_instrument(AppState& app) {
    if (app.family.start_readers == nullptr) return InstrumentStart::NotBuilt;
    app.clock.wait(kSettleBeforeReaderMs);
    app.control.instrument = app.family.start_readers(app, app.display.view.logging);
    const std::optional<int> timer_ms = run_timer_interval_ms(app.build, run_variant(app));
    if (!timer_ms) return InstrumentStart::Started;
    arm_watchdog(app);
    start_run_timer(app, *timer_ms);
    app.run.instrument_frame_tick.store(app.clock.tick());
    app.clock.wait(kSettleAfterReaderMs);
    return InstrumentStart::Started;
}

void start_run_timer(AppState& app, int interval_ms) {
    app.display.view.logging.set_timer(kRunTimerId, static_cast<std::uint32_t>(interval_ms));
    app.control.run_timer_running = true;
    app.control.run_timer_interval_ms = interval_ms;
}

void stop_run_timer(AppState& app) {
    app.display.view.logging.kill_timer(kRunTimerId);
    app.control.run_timer_running = false;
    app.control.run_timer_interval_ms = 0;
}

}  // namespace zel

#include "app/run_control/instrument_start.h"

#include <optional>

#include "app/app_state.h"
#include "app/run_control/run_watchdog.h"
#include "app/watchdog/connection_watchdog.h"
#include "core/catalogue/run_machinery.h"
#include "core/ports/port_name.h"
#include "serial/port/port_config.h"

namespace zel {

namespace {

constexpr int kSettleBeforeReaderMs = 100;
constexpr int kSettleAfterReaderMs = 50;

RunVariant run_variant(const ProgramState& program) {
    return {.em61mk2_type = program.settings.em61mk2_type, .em61mk2_mode = program.em61.mode};
}

// The EM38-MK2's external-marker port, when one is set that is not the instrument's own: opened
// before the readers so that a failure starts nothing.
bool open_marker_port(AppState& app) {
    if (app.build.type != InstrumentType::Em38Mk2) return true;
    const auto marker = port_number(PortRole::ExternalMarker, app.settings.marker_port);
    if (!marker || marker == port_number(PortRole::Instrument, app.settings.instrument_port)) return true;
    return app.ports.open(PortRole::ExternalMarker, *marker, app.port_overrides,
                          external_marker_port_config(app.build));
}

}  // namespace

// The family answers its start command where it has one and starts its readers; the catalogue
// says whether a run timer watches them and at what interval. A reader nobody watches (the
// simulator) gets no watchdog and no timer. A triggered instrument is asked for its first
// reading at the timer's first tick.
InstrumentStart start_instrument(AppState& app) {
    if (app.family.start_readers == nullptr) return InstrumentStart::NotBuilt;
    if (app.family.start_handshake != nullptr && !app.family.start_handshake(app))
        return InstrumentStart::HandshakeFailed;
    app.clock.wait(kSettleBeforeReaderMs);
    if (!open_marker_port(app)) return InstrumentStart::MarkerPortFailed;
    app.control.instrument = app.family.start_readers(app, app.display.view.logging);
    const std::optional<int> timer_ms = run_timer_interval_ms(app.build, run_variant(app));
    if (!timer_ms) return InstrumentStart::Started;
    arm_watchdog(app);
    start_run_timer(app, *timer_ms);
    app.run.instrument_frame_tick.store(app.clock.tick());
    if (app.control.watchdog->paces()) app.control.watchdog->request_trigger();
    app.clock.wait(kSettleAfterReaderMs);
    return InstrumentStart::Started;
}

bool open_instrument_port(AppState& app) {
    if (simulated_instrument(app.build)) return true;
    const auto number = port_number(PortRole::Instrument, app.settings.instrument_port);
    if (!number) return false;
    const platform::SerialConfig config = instrument_port_config(
        app.build, instrument_port_kind(app.build, app.settings.em61mk2_type), app.settings.g823_baud_index);
    return app.ports.open(PortRole::Instrument, *number, app.port_overrides, config);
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

void abort_instrument_read(AppState& app) {
    if (app.ports.is_open(PortRole::Instrument)) app.ports.port(PortRole::Instrument).abort_read();
}

void reset_f3_counters(AppState& app) {
    app.run.decimation_counter.store(0);
}

}  // namespace zel

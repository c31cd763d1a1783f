#include "app/run_control/instrument_start.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <thread>

#include "app/app_state.h"
#include "app/run_control/run_watchdog.h"
#include "instruments/grad601/grad601_reader.h"

namespace zel {

namespace {

constexpr int kSettleBeforeReaderMs = 100;
constexpr int kSettleAfterReaderMs = 50;
constexpr int kGrad601TimerMs = 70;

InstrumentStart start_grad601(AppState& app) {
    wait_ms(kSettleBeforeReaderMs);
    if (app.build.grad601_simulation) {
        // The simulator is watched by nobody: no timer.
        app.control.grad601_simulator = RunPart<Grad601Simulator>(new Grad601Simulator(app.run, app.clock, app.view.logging));
        app.control.grad601_simulator->start();
        return InstrumentStart::Started;
    }
    app.control.grad601_reader = RunPart<Grad601Reader>(new Grad601Reader(app.run, app.clock, app.view.logging));
    const SensorCount sensors = app.settings.sensors == 2 ? SensorCount::Two : SensorCount::One;
    app.control.grad601_reader->start(app.ports.port(PortRole::Instrument), sensors);
    arm_watchdog(app);
    start_run_timer(app, kGrad601TimerMs);
    app.run.instrument_frame_tick.store(app.clock.tick());
    wait_ms(kSettleAfterReaderMs);
    return InstrumentStart::Started;
}

InstrumentStart not_built(AppState&) { return InstrumentStart::NotBuilt; }

struct TypeStart {
    InstrumentType type;
    InstrumentStart (*start)(AppState&);
};

// One row per type; the rows whose readers have not landed yet refuse the run cleanly.
constexpr TypeStart kTypeStarts[] = {
    {InstrumentType::Ferex, not_built},
    {InstrumentType::Grad601, start_grad601},
    {InstrumentType::G823, not_built},
    {InstrumentType::Em61, not_built},
    {InstrumentType::Em61Mk2, not_built},  // EM61-MK2 and MineLab F3
    {InstrumentType::Em31, not_built},
    {InstrumentType::Em38B, not_built},
    {InstrumentType::Em38Dd, not_built},
    {InstrumentType::Em38, not_built},
    {InstrumentType::Em34_3, not_built},
    {InstrumentType::Type5, not_built},
    {InstrumentType::Ice31, not_built},
    {InstrumentType::Em38Mk2, not_built},
};

}  // namespace

InstrumentStart start_instrument(AppState& app) {
    const auto* row = std::find_if(std::begin(kTypeStarts), std::end(kTypeStarts),
                                   [&](const TypeStart& r) { return r.type == app.build.type; });
    return row == std::end(kTypeStarts) ? InstrumentStart::NotBuilt : row->start(app);
}

bool simulated_instrument(const BuildConfig& build) {
    return build.type == InstrumentType::Grad601 && build.grad601_simulation;
}

void start_run_timer(AppState& app, int interval_ms) {
    app.view.logging.set_timer(kRunTimerId, static_cast<std::uint32_t>(interval_ms));
    app.control.run_timer_running = true;
    app.control.run_timer_interval_ms = interval_ms;
}

void stop_run_timer(AppState& app) {
    app.view.logging.kill_timer(kRunTimerId);
    app.control.run_timer_running = false;
    app.control.run_timer_interval_ms = 0;
}

void wait_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

}  // namespace zel

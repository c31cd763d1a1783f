// The EM61's gain items: the command letter changes and the instrument is set up again with it,
// on a reopened port, while the readers wait.
#include "app/app_state.h"
#include "app/commands/dialog_frame.h"
#include "app/commands/logging_commands.h"
#include "app/commands/run_mode_actions.h"
#include "app/run_control/instrument_start.h"
#include "app/watchdog/connection_watchdog.h"

namespace zel {

namespace {

constexpr int kPortSettleMs = 70;
constexpr int kInstrumentSettleMs = 1000;
constexpr std::string_view kPleaseWait = "Please Wait...";

}  // namespace

// The readers end with the closed port and start again on the reopened one. The trigger asked for
// afterwards restarts the pacing: a trigger in flight when the port closed is never answered. An
// instrument that does not answer the new letter is left to the watchdog, as after a reconnect: its
// unanswered triggers count towards a lost connection, which closes the file with its end records,
// where a run left standing without readers or timer would record nothing and say nothing.
void em61_gain_command(AppState& app, char letter) {
    finish_dialog(app);
    if (app.flags.em61_gain == letter) return;
    app.flags.em61_gain = letter;
    if (app.settings.instrument_enabled != 1 || !app.control.instrument) return;
    stop_run_timer(app);
    write_status_field(app.display.view, StatusField::Message, kPleaseWait);
    app.control.instrument->suspend(ReaderRole::First, app.ports.port(PortRole::Instrument));
    app.ports.close(PortRole::Instrument);
    app.clock.wait(kPortSettleMs);
    open_instrument_port(app);
    app.clock.wait(kPortSettleMs);
    if (app.family.command != nullptr && app.family.command(app, 'X')) app.clock.wait(kInstrumentSettleMs);
    write_status_field(app.display.view, StatusField::Message, "");
    app.control.instrument->resume(ReaderRole::First);
    app.control.instrument->restart_first(app.ports.port(PortRole::Instrument));
    start_run_timer(app, kIdleRunTimerMs);
    app.run.instrument_frame_tick.store(app.clock.tick());
    if (app.control.watchdog) app.control.watchdog->request_trigger();
}

}  // namespace zel

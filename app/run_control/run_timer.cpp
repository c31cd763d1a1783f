// The run timer's handler: the connection watchdog decides, and this file carries its steps out
// on the ports, the timer, the data file and the status line that the window thread owns. A
// family's steps slot in by the table below; steps of readers not yet in the program do nothing.
#include <algorithm>
#include <iterator>
#include <optional>

#include "app/app_state.h"
#include "app/run/logging_window.h"
#include "app/run_control/instrument_start.h"
#include "app/run_control/run_end.h"
#include "app/run_control/run_watchdog.h"
#include "app/watchdog/connection_watchdog.h"
#include "display/profile/profile_resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

using enum WatchdogStep;
using Carry = void (*)(AppState&, const WatchdogAction&);

std::optional<StatusField> reading_field(int field) {
    constexpr StatusField kFields[] = {StatusField::Reading1, StatusField::Reading2, StatusField::Reading3,
                                       StatusField::Reading4};
    if (field < 1 || field > static_cast<int>(std::size(kFields))) return std::nullopt;
    return kFields[field - 1];
}

// The G823 has a value field per sensor: its fifth and sixth lie beyond the status line's four.
void write_field(AppState& app, int field, std::string_view text) {
    if (auto f = reading_field(field)) return write_status_field(app.display.view, *f, text);
    const G823Fields& g823 = app.display.view.g823;
    if (app.build.type == InstrumentType::G823 && field >= 1 && field <= g823.count)
        write_status_rect(app.display.view, g823.value[static_cast<std::size_t>(field - 1)], text);
}

// The windows a lost connection closes, found by their titles.
void close_run_windows(AppState& app) {
    platform::WindowSystem* ui = app.display.view.logging.system();
    if (ui == nullptr) return;
    for (const char* title : {"Create Data File", "New Line", "New Station", "Enter Comment", "Enter Scale"}) {
        if (platform::Window w = ui->find("Dialog", title); !w.is_null()) w.close();
    }
    // The EM61 family keeps its options window for the next run: hidden, not closed.
    if (platform::Window w = ui->find("DisplayOptionsWnd", "Display Options"); !w.is_null()) {
        const bool em61_family = app.build.type == InstrumentType::Em61 || app.build.type == InstrumentType::Em61Mk2;
        em61_family ? w.hide() : w.close();
    }
    if (platform::Window w = ui->find("Dialog", kConfirmExitCaption); !w.is_null()) w.destroy();
}

void nothing(AppState&, const WatchdogAction&) {}

// The Ferex marks a break on the fields of the probes that have reported in this run.
void fill_present_probe_fields_red(AppState& app, const WatchdogAction&) {
    platform::Screen* screen = platform::Screen::of(app.display.view.logging);
    if (screen == nullptr) return;
    for (int probe = 1; probe <= kFerexProbes; ++probe) {
        const auto field = reading_field(probe);
        if (!field || !app.ferex.present[static_cast<std::size_t>(probe - 1)]) continue;
        const platform::Rect& r = app.display.view.status[*field];
        screen->painter(app.display.view.logging, r).fill_rect(r, kSharedResources.red_brush);
    }
}

void restart_first_reader(AppState& app, const WatchdogAction&) {
    if (app.control.instrument) app.control.instrument->restart_first(app.ports.port(PortRole::Instrument));
}

struct StepRow {
    WatchdogStep step;
    Carry carry;
};

constexpr StepRow kSteps[] = {
    {StopRunTimer, [](AppState& a, const WatchdogAction&) { stop_run_timer(a); }},
    {StartRunTimer, [](AppState& a, const WatchdogAction& s) { start_run_timer(a, s.value); }},
    {WriteEvent,
     [](AppState& a, const WatchdogAction& s) { a.records.write_comment(CommentKind::Event, s.text, a.clock.tick()); }},
    {RestartProfileTraces, [](AppState& a, const WatchdogAction&) { restart_profile_traces(a.display.view); }},
    {BlankReadingField, [](AppState& a, const WatchdogAction& s) { write_field(a, s.value, ""); }},
    {WriteReadingField, [](AppState& a, const WatchdogAction& s) { write_field(a, s.value, s.text); }},
    {FocusLoggingWindow, [](AppState& a, const WatchdogAction&) { a.display.view.logging.focus(); }},
    {PurgeInstrumentPort, [](AppState& a, const WatchdogAction&) { a.ports.port(PortRole::Instrument).purge(); }},
    {SendToInstrument,
     [](AppState& a, const WatchdogAction& s) { a.ports.port(PortRole::Instrument).write_text(s.text); }},
    {SetPacingEvent, [](AppState& a, const WatchdogAction&) { a.run.pacing.set(); }},
    {ResetPacingEvent, [](AppState& a, const WatchdogAction&) { a.run.pacing.reset(); }},
    {CloseInstrumentPort, [](AppState& a, const WatchdogAction&) { a.ports.close(PortRole::Instrument); }},
    {Wait, [](AppState& a, const WatchdogAction& s) { a.clock.wait(static_cast<platform::Tick>(s.value)); }},
    {ClearMapUpdate, [](AppState& a, const WatchdogAction&) { a.display.view.map_update = false; }},
    {CloseGpsPort, [](AppState& a, const WatchdogAction&) { a.ports.close(PortRole::Gps); }},
    {SetStandBy, [](AppState& a, const WatchdogAction&) { a.run_status.state = RunState::StandBy; }},
    {BlankAllReadingFields,
     [](AppState& a, const WatchdogAction&) {
         // Four, or the G823's five or six.
         for (int field = 1; field <= std::max(4, a.display.view.g823.count); ++field) write_field(a, field, "");
     }},
    {ShowMessage,
     [](AppState& a, const WatchdogAction& s) {
         platform::message_box(a.display.view.logging, s.text, kNoConnectionCaption, platform::MessageButtons::Ok,
                               platform::MessageIcon::Exclamation);
     }},
    {CloseRunWindows, [](AppState& a, const WatchdogAction&) { close_run_windows(a); }},
    {LeaveRunForced, [](AppState& a, const WatchdogAction&) { leave_run(a, LeaveKind::Forced); }},
    // The closed port ends the first reader; starting it again waits for that.
    {CloseReaderThread, nothing},
    {ReopenInstrumentPort, [](AppState& a, const WatchdogAction&) { open_instrument_port(a); }},
    // Unanswered, the next checks still find no frames and count on towards the limit.
    {Handshake,
     [](AppState& a, const WatchdogAction& s) {
         if (a.family.command != nullptr && !s.text.empty()) a.family.command(a, s.text.front());
     }},
    {StartFirstReader, restart_first_reader},
    {StartFreeRunningReader, restart_first_reader},
    {FillFlaggedFerexFieldsRed, fill_present_probe_fields_red},
    // Red fields and the battery belong to families whose readers are not in the program yet.
    {FillReadingFieldRed, nothing},
    {RefreshBattery, nothing},
};

void carry_out(AppState& app, const WatchdogActions& steps) {
    for (const WatchdogAction& step : steps) {
        const auto* row =
            std::find_if(std::begin(kSteps), std::end(kSteps), [&](const StepRow& r) { return r.step == step.step; });
        if (row != std::end(kSteps)) row->carry(app, step);
    }
}

// While the data keeps coming a counted watchdog's ticks have nothing to do: the timer then
// sleeps until the first tick that could find the silence overdue, so a logging run does not wake
// the window thread fourteen times a second for nothing. Each tick that does fire checks as
// before and sets the next, so a silence is caught at the same moment or earlier.
void pace_run_timer(AppState& app) {
    if (!app.control.run_timer_running || !app.control.watchdog) return;
    const platform::Tick now = app.clock.tick();
    const auto regular = static_cast<platform::Tick>(app.control.run_timer_interval_ms);
    platform::Tick next = regular;
    if (const auto quiet = app.control.watchdog->quiet_until(app, now)) next = std::max(regular, *quiet - now);
    app.display.view.logging.set_timer(kRunTimerId, next);
}

}  // namespace

template <>
void RunPartDeleter<ConnectionWatchdog>::operator()(ConnectionWatchdog* part) const { delete part; }

void arm_watchdog(AppState& app) {
    app.control.watchdog.reset(
        new ConnectionWatchdog(watchdog_rule(app.build, app.settings.em61mk2_type, app.em61.mode)));
}

namespace logging_handler {

platform::LResult run_timer(platform::Window w, platform::MessageId, platform::WParam wp, platform::LParam) {
    AppState* app = w.data<AppState>();
    if (app == nullptr || wp != kRunTimerId || !app->control.watchdog) return 0;
    // A copy: the last step may leave the run, which ends the watchdog that decided them.
    const WatchdogActions steps = app->control.watchdog->on_tick(*app);
    carry_out(*app, steps);
    if (steps.empty()) pace_run_timer(*app);
    return 0;
}

}  // namespace logging_handler

}  // namespace zel

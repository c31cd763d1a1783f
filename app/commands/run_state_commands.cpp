// "&File", "&Go" and "Pause": the commands that move a run between Monitor, Stand By and Logging.
#include <algorithm>
#include <string>

#include "app/app_state.h"
#include "app/commands/button_rows.h"
#include "app/commands/data_file_command.h"
#include "app/commands/logging_commands.h"
#include "app/commands/run_mode_actions.h"
#include "app/run_control/instrument_start.h"
#include "app/run_control/run_end.h"
#include "app/startup/shell_windows.h"
#include "app/watchdog/connection_watchdog.h"
#include "core/records/stamped_records.h"
#include "display/status_line/status_texts.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

bool instrument_enabled(const AppState& app) { return app.settings.instrument_enabled == 1; }

void show_run_state(AppState& app, RunState state) {
    write_status_field(app.display.view, StatusField::RunState, run_state_text(state, app.screen.orientation));
}

void set_decimation(AppState& app, int factor) {
    app.run.decimation_factor.store(factor);
    app.run.decimation_counter.store(0);
}

void suspend_reader(AppState& app, ReaderRole role) {
    if (app.control.instrument) app.control.instrument->suspend(role, app.ports.port(PortRole::Instrument));
}

void resume_reader(AppState& app, ReaderRole role) {
    if (app.control.instrument) app.control.instrument->resume(role);
}

bool instrument_command(AppState& app, int letter) {
    return app.family.command != nullptr && app.family.command(app, static_cast<char>(letter));
}

// Carries out the steps in order; false when a handshake failed, so the run should end.
bool carry_out(AppState& app, const RunModeActions& actions) {
    const platform::Tick now = app.clock.tick();
    for (const RunModeAction& a : actions) {
        switch (a.step) {
        case RunModeStep::StopRunTimer: stop_run_timer(app); break;
        case RunModeStep::StartRunTimer: start_run_timer(app, a.value); break;
        case RunModeStep::PurgeInstrumentPort:
            if (app.ports.is_open(PortRole::Instrument)) app.ports.port(PortRole::Instrument).purge();
            break;
        case RunModeStep::FrameTickNow: app.run.instrument_frame_tick.store(now); break;
        case RunModeStep::DataTickNow: app.run.instrument_data_tick.store(now); break;
        case RunModeStep::ClearG823Ready: app.run.g823_ready.store(0); break;
        case RunModeStep::SetBeepPeriod: app.counters.beep_interval = a.value; break;
        case RunModeStep::SetWorkingSurveyMode: app.derived.working_survey_mode = a.value; break;
        case RunModeStep::ResetPacingEvent: app.run.pacing.reset(); break;
        case RunModeStep::SetDecimation: set_decimation(app, a.value); break;
        case RunModeStep::Handshake:
            if (!instrument_command(app, a.value)) return false;
            break;
        case RunModeStep::SuspendFirstReader: suspend_reader(app, ReaderRole::First); break;
        case RunModeStep::ResumeFirstReader: resume_reader(app, ReaderRole::First); break;
        case RunModeStep::SuspendSecondReader: suspend_reader(app, ReaderRole::Second); break;
        case RunModeStep::ResumeSecondReader: resume_reader(app, ReaderRole::Second); break;
        case RunModeStep::RequestTrigger:
            if (app.control.watchdog) app.control.watchdog->request_trigger();
            break;
        case RunModeStep::AbortInstrumentRead:
            abort_instrument_read(app);
            break;
        case RunModeStep::ResetF3Counters:
            reset_f3_counters(app);
            break;
        }
    }
    return true;
}

bool needs_handshake(const RunModeActions& actions) {
    return std::any_of(actions.begin(), actions.end(),
                       [](const RunModeAction& a) { return a.step == RunModeStep::Handshake; });
}

// The stored survey mode chooses the pacing: in Manual the working survey mode stays at the 0
// the run start gave it, which would read as Auto.
RunModeInput run_mode_input(const AppState& app) {
    RunModeInput in;
    in.build = app.build;
    in.em61mk2_type = app.settings.em61mk2_type;
    in.em61mk2_mode = app.em61.mode;
    in.survey_mode = app.settings.survey_mode;
    in.reading_interval = app.settings.reading_interval;
    in.reading_interval_ms = app.derived.reading_interval_ms;
    in.f3_decimation = app.settings.f3_decimation;
    in.em_period_ms = app.em.period_ms;
    return in;
}

// A failed handshake ends the run the way "E&xit" does, question included; true when it ended.
bool change_survey_pacing(AppState& app, const RunModeActions& actions) {
    if (!instrument_enabled(app) || carry_out(app, actions)) return false;
    return leave_run(app, LeaveKind::Asked);
}

void show_file_status(AppState& app, const std::string& base_name) {
    write_status_field(app.display.view, StatusField::FileName, file_name_text(base_name));
    show_run_state(app, RunState::StandBy);
    if (!instrument_enabled(app)) return;
    write_status_field(app.display.view, StatusField::Line, app.settings.line_name);
    write_status_field(app.display.view, StatusField::Station, station_text(app.derived.current_station));
}

}  // namespace

void create_file_command(AppState& app) {
    const std::optional<std::string> base_name = ask_and_create_data_file(app);
    if (!base_name) {
        repaint_logging_screen(app.display.view);
        restore_profile_image(app.display.view);
        return;
    }
    if (platform::WindowSystem* ui = app.display.view.logging.system()) {
        hide_soft_keyboard_button(*ui);
        restore_full_screen(*ui, app.settings);
    }
    repaint_logging_screen(app.display.view);
    // A new file numbers its GPS records from 1.
    app.counters.gps_records = 0;
    show_file_status(app, *base_name);
    show_button_row(app.display.view, RunState::StandBy);
    app.run_status.state = RunState::StandBy;
    repaint_logging_screen(app.display.view);
}

void go_command(AppState& app) {
    const RunModeActions actions = go_actions(run_mode_input(app));
    // A family that takes no commands yet stays in Stand By rather than being ended by a
    // handshake that cannot succeed.
    if (instrument_enabled(app) && needs_handshake(actions) && app.family.command == nullptr)
        return not_available_yet(app);

    show_run_state(app, RunState::Logging);
    show_button_row(app.display.view, RunState::Logging);
    if (app.settings.survey_mode != kSurveyModeManual) {
        app.derived.working_survey_mode = app.settings.survey_mode;
    } else if (!app.build.below_zero()) {
        // An EM-family Manual reading begins with the operator's mark, never across a pause.
        app.derived.working_survey_mode = kSurveyModeManual;
        app.em.sampling = EmSampling{};
    }
    if (change_survey_pacing(app, actions)) return;

    begin_fix_logging(app.fix);
    restart_profile_traces(app.display.view);
    const platform::Tick now = app.clock.tick();
    // GPS sentences that began before this moment belong to no logged reading.
    app.gps.logging_start_tick = now;
    app.records.write_comment(CommentKind::Event,
                              app.display.view.mode == ViewMode::Map ? kEventStartedMap : kEventStartedProfile, now);
    // Only now: a reader that records from its own thread (the Ferex's) writes after the event.
    app.run_status.state = RunState::Logging;
}

void pause_command(AppState& app) {
    // Before the event: a reader that records from its own thread (the Ferex's) writes nothing after it.
    app.run_status.state = RunState::StandBy;
    app.records.write_comment(CommentKind::Event, kEventPaused, app.clock.tick());
    // Everything written so far goes onto storage now; a failed reopen keeps the file open as it was.
    app.data_file.reopen_for_append();
    show_run_state(app, RunState::StandBy);
    show_button_row(app.display.view, RunState::StandBy);
    if (change_survey_pacing(app, pause_actions(run_mode_input(app)))) return;

    app.run.g823_ready.store(1);
    app.display.view.logging.focus();
}

}  // namespace zel

#include "app/run_control/run_end.h"

#include "app/run/screen_windows.h"

#include <cstdio>

#include "app/app_state.h"
#include "app/map_view/map_drawing.h"
#include "app/run_control/instrument_start.h"
#include "core/records/stamped_records.h"
#include "gps/nmea/nmea_reader.h"
#include "platform/ui/controls/control_messages.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

// "$F %6ld" and "$P %6d": how many GPS sentences and positions the file's run recorded.
std::string count_event(const char* format, std::int32_t count) {
    char text[24];
    std::snprintf(text, sizeof text, format, static_cast<long>(count));
    return text;
}

bool asks_to_go_on(AppState& app) {
    const int answer = platform::message_box(app.display.view.logging, kConfirmExitText, kConfirmExitCaption,
                                             platform::MessageButtons::YesNo, platform::MessageIcon::Question);
    if (answer == platform::kIdYes) return false;
    repaint_logging_screen(app.display.view);
    // The Ferex profile is not rebuilt from its file.
    if (app.display.view.mode == ViewMode::Profile && app.build.type != InstrumentType::Ferex) rebuild_profile(app);
    app.display.view.logging.focus();
    return true;
}

// Closing the port ends the reader; the wait serves the messages it may be sending meanwhile.
void end_gps(AppState& app) {
    platform::SerialPort& port = app.ports.port(PortRole::Gps);
    platform::WindowSystem* ui = app.display.view.logging.system();
    if (app.control.gps_reader && ui != nullptr) {
        app.control.gps_reader->end(port, *ui);
    } else {
        port.close();
    }
    app.control.gps_reader.reset();
}

void end_instrument(AppState& app, LeaveKind kind) {
    if (app.control.instrument) app.control.instrument->stop();
    // The EM family's watchdog has stopped the timer before it forces the end.
    if (!(kind == LeaveKind::Forced && type_number(app.build.type) >= 0)) stop_run_timer(app);
    app.ports.close(PortRole::Instrument);
    app.control.instrument.reset();
    app.control.watchdog.reset();
}

// What both ways out share: the file, the state, the counters, the buttons and the window.
void close_run(AppState& app) {
    app.data_file.close();
    app.run_status.state = RunState::Monitor;
    app.counters.reset_for_run();
    app.counters.gps_records = 0;
    app.gps.logging_start_tick = 0;
    for (const platform::Window& b : app.display.view.standby_row) b.hide();
    app.display.view.pause.hide();
    for (const platform::Window& b : app.display.view.monitor_row) b.show();
    app.display.view.selection = 0;
    app.control.logging_window_shown = false;
    app.map.track.release();
    end_fix_run(app.fix);
    end_map_run(app);
    app.display.view.map_update = true;
    app.display.view.profile_image_saved = false;
    app.display.view.logging.hide();
}

}  // namespace

void write_end_records(AppState& app) {
    app.records.write_events(
        {count_event("$F %6ld", app.counters.gps_records), count_event("$P %6d", app.fix.saved.count())},
        app.clock.tick());
}

bool leave_run(AppState& app, LeaveKind kind) {
    RunControl& c = app.control;
    if (!app.run_status.active && !c.logging_window_shown && !app.data_file.is_open() && !instrument_running(c) &&
        !c.gps_reader)
        return true;
    app.ports.close(PortRole::ExternalMarker);
    app.ports.close(PortRole::Output);

    const bool with_file = app.data_file.is_open();
    if (with_file && kind == LeaveKind::Asked) {
        const bool go_on = asks_to_go_on(app);
        // A lost connection may have ended the run while the question was open.
        if (!app.data_file.is_open()) return true;
        if (go_on) return false;
    }
    c.run_ended = true;
    if (with_file) {
        write_end_records(app);
        app.run_status.active = false;
    }
    end_gps(app);
    end_instrument(app, kind);
    close_run(app);
    app.run_status.active = false;
    // A lost connection with a file open ends the program: the run cannot go on without data.
    if (with_file && kind == LeaveKind::Forced) {
        const platform::Window main = app.display.view.logging.parent();
        if (!main.is_null()) main.close();
    }
    return true;
}

}  // namespace zel

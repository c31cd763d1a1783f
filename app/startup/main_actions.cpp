#include "app/startup/main_actions.h"

#include "app/commands/dialog_frame.h"
#include "app/options/map_options_window.h"
#include "app/options/profile_options_window.h"
#include "app/run_control/run_start.h"
#include "app/startup/shell_windows.h"
#include "core/settings/settings_file.h"
#include "gps/gps_dialogs/gps_dialogs.h"
#include "gps/gps_monitor/monitor_window.h"
#include "instruments/setup_dialogs/setup_dialogs.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

using platform::Window;

// Leaving the program: the keep-alive thread is told first and given a moment, as on the
// handheld, before the main window goes.
constexpr platform::Tick kExitPauseMs = 100;

void not_available(Window w, MainAction action) {
    const std::string caption = caption_of(kMainButtons[static_cast<std::size_t>(action)].text);
    platform::message_box(w, kNotAvailableText, caption, platform::MessageButtons::Ok,
                          platform::MessageIcon::Information);
}

void exit_program(Window w, MainWindowState& st) {
    st.keep_alive.stop();
    st.app.clock.wait(kExitPauseMs);
    w.close();
}

// The build's setup dialog, or the message that this version has none for the build yet.
int run_setup(Window w, MainWindowState& st, MainAction action) {
    std::optional<int> result;
    switch (action) {
    case MainAction::SurveySetup: result = run_setup_dialog(SetupDialog::Survey, w, st.app); break;
    case MainAction::SystemSetup: result = run_setup_dialog(SetupDialog::System, w, st.app); break;
    case MainAction::LoggerSetup: result = run_setup_dialog(SetupDialog::Logger, w, st.app); break;
    case MainAction::GpsPortSetup: result = run_gps_setup_dialog(GpsDialog::PortSetup, w, st.app); break;
    default: break;
    }
    if (!result) not_available(w, action);
    return result.value_or(0);
}

// The frame around the setup dialogs opened from the start screen: the soft-keyboard button
// while typing may be needed, full screen and the start screen restored afterwards.
void setup_dialog(Window w, MainWindowState& st, MainAction action) {
    platform::WindowSystem& ui = *w.system();
    show_soft_keyboard_button(ui, st.app.settings);
    run_setup(w, st, action);
    hide_soft_keyboard_button(ui);
    restore_full_screen(ui, st.app.settings);
    w.invalidate();
    w.focus();
    // The GPS port settings are written whatever the dialog answered.
    if (action == MainAction::GpsPortSetup) SettingsFile(st.app.build, st.files, st.storage).save(st.app.settings);
}

// Nothing is typed here, so the soft-keyboard button stays hidden. A reset has deleted the
// settings file; ending the program now lets the next start write the defaults.
void logger_setup(Window w, MainWindowState& st) {
    if (run_setup(w, st, MainAction::LoggerSetup) == kSettingsReset) {
        exit_program(w, st);
        return;
    }
    w.invalidate();
}

}  // namespace

std::string caption_of(std::string_view button_text) {
    std::string caption;
    for (std::size_t i = 0; i < button_text.size(); ++i) {
        if (button_text[i] == '&' && i + 1 < button_text.size()) ++i;
        caption += button_text[i];
    }
    return caption;
}

void run_main_action(Window w, MainWindowState& st, MainAction action) {
    switch (action) {
    case MainAction::SurveySetup:
    case MainAction::SystemSetup:
    case MainAction::GpsPortSetup:
        setup_dialog(w, st, action);
        return;
    case MainAction::Exit:
        exit_program(w, st);
        return;
    case MainAction::Logging:
        start_logging_run(st.app, w);
        return;
    case MainAction::LoggerSetup:
        logger_setup(w, st);
        return;
    case MainAction::MonitorGps:
        open_gps_monitor(w.child(kMonitorGpsWndId), st.app);
        return;
    case MainAction::MapOptions:
        open_map_options(st.app, MapOptionsFrom::StartScreen);
        return;
    case MainAction::ProfileOptions:
        open_profile_options(st.app);
        return;
    }
}

}  // namespace zel

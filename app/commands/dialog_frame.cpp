/*
 * Frames the dialogs opened from the logging window. cover_profile stops map drawing and saves the
 * profile picture before a dialog. open_framed runs a dialog between showing and hiding the
 * soft-keyboard button and restoring full screen. finish_dialog repaints the screen, brings the
 * profile back from the saved picture or rebuilds it, lets the map draw again and gives focus to
 * the logging window.
 */
#include "app/commands/dialog_frame.h"

#include "app/run/screen_windows.h"

#include "app/app_state.h"
#include "app/run_control/instrument_start.h"
#include "app/startup/shell_windows.h"
#include "core/catalogue/catalogue.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

// Kept from the handheld, where it let the screen settle before a dialog drew over it.
constexpr platform::Tick kCoverPauseMs = 3;

}  // namespace

void cover_profile(AppState& app) {
    // Map drawing stays off until finish_dialog turns it back on.
    app.display.view.map_update = false;
    save_profile_image(app.display.view);
    app.clock.wait(kCoverPauseMs);
}

namespace {

template <class RunDialog>
int open_framed(AppState& app, Typing typing, RunDialog run) {
    // Without a window system, neither the soft-keyboard button nor full screen is touched around
    // the dialog.
    platform::WindowSystem* ui = app.display.view.logging.system();
    if (ui != nullptr && typing == Typing::Typed) show_soft_keyboard_button(*ui, app.settings);
    // The profile window owns the dialog when it exists; otherwise the logging window does.
    const platform::Window owner =
        app.display.view.profile.is_null() ? app.display.view.logging : app.display.view.profile;
    const int result = run(owner);
    if (ui != nullptr) {
        hide_soft_keyboard_button(*ui);
        restore_full_screen(*ui, app.settings);
    }
    return result;
}

}  // namespace

int open_entry_dialog(AppState& app, EntryDialog dialog, Typing typing) {
    return open_framed(app, typing, [&](platform::Window owner) { return run_entry_dialog(dialog, owner, app); });
}

int open_gps_dialog(AppState& app, GpsDialog dialog, Typing typing) {
    return open_framed(app, typing, [&](platform::Window owner) { return run_gps_setup_dialog(dialog, owner, app); });
}

int run_gps_setup_dialog(GpsDialog dialog, platform::Window owner, AppState& app) {
    const int result = run_gps_dialog(dialog, owner, app);
    // The logging window opens on the map while GPS is enabled.
    if (dialog == GpsDialog::PortSetup && result == 1) {
        // Only an OK in the port setup switches the view; other dialogs and a cancel leave the
        // mode as it was.
        app.display.view.mode = app.settings.gps_enabled == 1 ? ViewMode::Map : ViewMode::Profile;
    }
    return result;
}

void finish_dialog(AppState& app, AfterDialog after) {
    repaint_logging_screen(app.display.view);
    if (after == AfterDialog::RebuildProfile) rebuild_profile(app);
    else restore_profile_image(app.display.view);
    app.display.view.map_update = true;
    app.display.view.logging.focus();
    // On Minelab F3 builds, every dialog's end also aborts the instrument read under way and
    // resets the F3 counters.
    if (is_minelab_f3(app.build, app.settings.em61mk2_type)) {
        abort_instrument_read(app);
        reset_f3_counters(app);
    }
}

}  // namespace zel

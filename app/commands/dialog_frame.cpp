#include "app/commands/dialog_frame.h"

#include <chrono>
#include <thread>

#include "app/app_state.h"
#include "app/startup/shell_windows.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

// Kept from the handheld, where it let the screen settle before a dialog drew over it.
constexpr std::chrono::milliseconds kCoverPause{3};

}  // namespace

void cover_profile(AppState& app) {
    app.view.map_update = false;
    save_profile_image(app);
    std::this_thread::sleep_for(kCoverPause);
}

namespace {

template <class RunDialog>
int open_framed(AppState& app, Typing typing, RunDialog run) {
    platform::WindowSystem* ui = app.view.logging.system();
    if (ui != nullptr && typing == Typing::Typed) show_soft_keyboard_button(*ui, app.settings);
    const platform::Window owner = app.view.profile.is_null() ? app.view.logging : app.view.profile;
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
    return open_framed(app, typing, [&](platform::Window owner) { return run_gps_dialog(dialog, owner, app); });
}

void finish_dialog(AppState& app, AfterDialog after) {
    repaint_logging_screen(app);
    if (after == AfterDialog::RebuildProfile) rebuild_profile(app);
    else restore_profile_image(app);
    app.view.map_update = true;
    app.view.logging.focus();
}

}  // namespace zel

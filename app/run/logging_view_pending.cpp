// Placeholder screen operations until the logging window's drawing lands: each invalidates what
// it would draw so that nothing stale stays on screen. The window side replaces this file.
#include "app/app_state.h"
#include "app/run/logging_view.h"

namespace zel {

void write_status_field(AppState& app, StatusField, std::string_view) {
    if (!app.view.logging.is_null()) app.view.logging.invalidate();
}

void repaint_logging_screen(AppState& app) {
    for (platform::Window w : {app.view.logging, app.view.profile, app.view.bars}) {
        if (w.is_null()) continue;
        w.invalidate();
        w.update();
    }
}

void save_profile_image(AppState& app) { app.view.profile_image_saved = true; }
void restore_profile_image(AppState& app) {
    if (!app.view.profile.is_null()) app.view.profile.invalidate();
}
void restart_profile_traces(AppState&) {}
void rebuild_profile(AppState& app) {
    if (!app.view.profile.is_null()) app.view.profile.invalidate();
}

}  // namespace zel

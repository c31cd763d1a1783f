// The screen operations that commands and reading handlers ask of the logging window.
#include "app/run/logging_view.h"

#include "app/app_state.h"
#include "display/logging_screen/bar_painting.h"
#include "display/logging_screen/profile_painting.h"
#include "display/logging_screen/status_painting.h"
#include "display/profile/profile_resources.h"
#include "platform/ui/screen.h"

namespace zel {

void write_status_field(AppState& app, StatusField field, std::string_view text) {
    platform::Screen* screen = platform::Screen::of(app.view.logging);
    if (screen == nullptr) return;
    // A surface of just the field: a dialog over another part of the window does not stop it.
    const platform::Rect& r = app.view.status[field];
    platform::Painter p = screen->painter(app.view.logging, r);
    write_field(p, app.view.status, field, text, status_field_font(app.view.drawing.fonts, field),
                kSharedResources.silver);
}

void repaint_logging_screen(AppState& app) {
    // Children are invalidated with their parent, so one update repaints the whole screen.
    if (app.view.logging.is_null()) return;
    app.view.logging.invalidate();
    app.view.logging.update();
}

void save_profile_image(AppState& app) {
    if (app.view.profile_image_saved && app.view.profile_image_held) return restore_profile_image(app);
    platform::Screen* screen = platform::Screen::of(app.view.profile);
    if (screen == nullptr) return;
    const platform::Rect client = app.view.profile.client_rect();
    app.view.drawing.saved_profile = platform::Bitmap({client.width(), client.height()}, platform::colors::white);
    screen->painter(app.view.profile).copy_to(app.view.drawing.saved_profile, client, {0, 0});
    app.view.profile_image_saved = true;
    app.view.profile_image_held = true;
}

void restore_profile_image(AppState& app) {
    app.view.profile_image_held = false;
    platform::Screen* screen = platform::Screen::of(app.view.profile);
    if (screen == nullptr || !app.view.profile_image_saved) return;
    screen->painter(app.view.profile).draw_bitmap({0, 0}, app.view.drawing.saved_profile);
}

void forget_profile_image(AppState& app) {
    app.view.profile_image_saved = false;
    app.view.profile_image_held = false;
}

void restart_profile_traces(AppState& app) { app.view.drawing.traces.restart(); }

void rebuild_profile(AppState& app) {
    mark_bars_not_drawn(app);
    platform::Window profile = app.view.profile;
    platform::Screen* screen = platform::Screen::of(profile);
    // In the map view the window holds the map, which an erase would lose; the profile is
    // rebuilt when the view comes back.
    if (screen == nullptr || app.view.mode != ViewMode::Profile) return;
    forget_profile_image(app);
    // The erase and repaint leave the grid and labels; the traces go on top of them.
    profile.invalidate();
    profile.update();
    const std::vector<TraceSegment> segments = rebuilt_segments(app);
    platform::Painter p = screen->painter(profile);
    draw_rebuilt_traces(p, app, segments);
}

}  // namespace zel

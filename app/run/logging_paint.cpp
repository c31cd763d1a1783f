// The logging window's paint: its light-grey surface, the borders of the profile window and the
// speed bar, and the whole status line.
#include "app/app_state.h"
#include "app/run/logging_window.h"
#include "display/logging_screen/status_painting.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

// The thin border of a child sits on the window's outer pixel ring, outside its client area.
void draw_border(platform::Painter& p, platform::Window child) {
    if (child.is_null() || !child.visible()) return;
    const platform::Rect r = child.rect();
    p.set_pen(platform::Pen::solid(platform::colors::black));
    p.set_brush(platform::Brush::null());
    p.draw_rect({r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
}

}  // namespace

namespace logging_handler {

platform::LResult paint(platform::Window w, platform::MessageId, platform::WParam, platform::LParam) {
    const AppState* app = w.data<AppState>();
    platform::Screen* screen = platform::Screen::of(w);
    if (app == nullptr || screen == nullptr) return 0;
    {
        platform::Painter p = screen->painter(w);
        p.fill_rect(w.client_rect(), platform::colors::light_grey);
        draw_border(p, app->display.view.profile);
        draw_border(p, app->display.view.speed_bar);
        paint_status_line(p, *app, app->display);
    }
    w.focus();
    return 0;
}

}  // namespace logging_handler

}  // namespace zel

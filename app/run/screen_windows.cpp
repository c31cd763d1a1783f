#include "app/run/screen_windows.h"

#include <array>
#include <optional>

#include "app/app_state.h"
#include "app/map_view/map_drawing.h"
#include "core/catalogue/catalogue.h"
#include "display/logging_screen/bar_painting.h"
#include "display/logging_screen/display_scales.h"
#include "display/logging_screen/display_state.h"
#include "display/logging_screen/profile_painting.h"
#include "instruments/profile_rebuild/profile_rebuild.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::Window;
using platform::WParam;

// Only the grid and labels come back on a repaint: the traces are kept by the saved picture
// under dialogs and rebuilt from the data file, never stored here. The map, in its view, is
// drawn again from its indexes.
LResult paint_profile(Window w, MessageId, WParam, LParam) {
    AppState* app = w.data<AppState>();
    platform::Screen* screen = platform::Screen::of(w);
    if (app == nullptr || screen == nullptr) return 0;
    platform::Painter p = screen->painter(w);
    p.fill_rect(w.client_rect(), platform::colors::white);
    if (app->display.view.mode == ViewMode::Profile) draw_profile_grid_and_labels(p, *app, app->display);
    else paint_map(*app, p);
    return 0;
}

template <BarWindow kWindow>
LResult paint_bar_window(Window w, MessageId, WParam, LParam) {
    if (AppState* app = w.data<AppState>()) paint_bars(w, *app, app->display, kWindow);
    return 0;
}

LResult paint_speed_bar_window(Window w, MessageId, WParam, LParam) {
    paint_speed_bar(w);
    return 0;
}

constexpr std::array<platform::MessageEntry, 1> kCurveWndTable{{{platform::msg::paint, paint_profile}}};
constexpr std::array<platform::MessageEntry, 1> kBarsTable{{{platform::msg::paint, paint_bar_window<BarWindow::Bars>}}};
constexpr std::array<platform::MessageEntry, 1> kBarQTable{{{platform::msg::paint, paint_bar_window<BarWindow::Q>}}};
constexpr std::array<platform::MessageEntry, 1> kBarITable{{{platform::msg::paint, paint_bar_window<BarWindow::I>}}};
constexpr std::array<platform::MessageEntry, 1> kSpeedbarTable{{{platform::msg::paint, paint_speed_bar_window}}};
constexpr platform::WindowClass kCurveWndClass{"CurveWnd", kCurveWndTable};
constexpr platform::WindowClass kBarsClass{"BarsWnd", kBarsTable};
constexpr platform::WindowClass kBarQClass{"BarQWnd", kBarQTable};
constexpr platform::WindowClass kBarIClass{"BarIWnd", kBarITable};
constexpr platform::WindowClass kSpeedbarClass{"SpeedbarWnd", kSpeedbarTable};

}  // namespace

std::vector<TraceSegment> rebuilt_segments(const AppState& app) {
    const std::optional<RebuildFamily> family = app.family.rebuild(app);
    if (!family) return {};
    RebuildView view;
    view.sample_x = app.display.layout.sample_x;
    const auto shown = shown_channels(app);
    for (std::size_t i = 0; i < view.shown.size(); ++i) view.shown[i] = shown[i];
    return rebuild_profile(app.data_file, static_cast<std::size_t>(record_length(app.build)), *family, view);
}

void rebuild_profile(AppState& app) {
    mark_bars_not_drawn(app.display);
    platform::Window profile = app.display.view.profile;
    platform::Screen* screen = platform::Screen::of(profile);
    // In the map view the window holds the map, which an erase would lose; the profile is
    // rebuilt when the view comes back.
    if (screen == nullptr || app.display.view.mode != ViewMode::Profile) return;
    forget_profile_image(app.display.view);
    // The erase and repaint leave the grid and labels; the traces go on top of them.
    profile.invalidate();
    profile.update();
    const std::vector<TraceSegment> segments = rebuilt_segments(app);
    platform::Painter p = screen->painter(profile);
    draw_rebuilt_traces(p, app, segments);
}

const platform::WindowClass& profile_window_class() { return kCurveWndClass; }
const platform::WindowClass& bars_window_class() { return kBarsClass; }
const platform::WindowClass& bar_q_window_class() { return kBarQClass; }
const platform::WindowClass& bar_i_window_class() { return kBarIClass; }
const platform::WindowClass& speed_bar_window_class() { return kSpeedbarClass; }

}  // namespace zel

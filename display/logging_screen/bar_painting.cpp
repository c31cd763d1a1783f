#include "display/logging_screen/bar_painting.h"

#include <array>

#include "app/app_state.h"
#include "display/bars/bar_update.h"
#include "display/logging_screen/display_scales.h"
#include "display/logging_screen/profile_painting.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

using platform::Painter;
using platform::Window;

constexpr std::array<int, 4> kQChannels{0, 1, 4, 5};
constexpr std::array<int, 4> kIChannels{2, 3, 6, 7};

ChannelGroup group_of(BarWindow window) { return window == BarWindow::I ? ChannelGroup::Second : ChannelGroup::First; }

Window handle_of(const AppState& app, BarWindow window) {
    switch (window) {
        case BarWindow::Q: return app.view.bar_q;
        case BarWindow::I: return app.view.bar_i;
        case BarWindow::Bars: break;
    }
    return app.view.bars;
}

LevelBars& bars_of(AppState& app, BarWindow window) {
    switch (window) {
        case BarWindow::Q: return app.view.drawing.bar_q;
        case BarWindow::I: return app.view.drawing.bar_i;
        case BarWindow::Bars: break;
    }
    return app.view.drawing.bars;
}

int width_of(const AppState& app, BarWindow window) {
    return window == BarWindow::Bars ? app.layout.bar_width : app.layout.half_bar_width;
}

// Bar i of the Q and I windows shows a channel of its group; the level bars show channel i.
int colour_channel(BarWindow window, int bar) {
    const auto i = static_cast<std::size_t>(bar);
    if (window == BarWindow::Q && i < kQChannels.size()) return kQChannels[i];
    if (window == BarWindow::I && i < kIChannels.size()) return kIChannels[i];
    return bar;
}

void select_channel(Painter& p, const AppState& app, BarWindow window, int bar) {
    const ChannelResources r = channel_resource(app, colour_channel(window, bar) % kProfileChannels);
    p.set_pen(r.thin_pen);
    p.set_brush(r.brush);
}

void draw_update(Painter& p, AppState& app, BarWindow window, const LevelBars::Update& update) {
    draw_bar_grid(p, app, window);
    if (update.clear_window) {
        p.set_pen(kSharedResources.white);
        p.set_brush(kSharedResources.white_brush);
        p.draw_rect(update.clear_rect);
        draw_bar_grid(p, app, window);
    }
    for (const auto& [bar, paint] : update.paints) {
        if (paint.kind == BarPaintKind::Fill) {
            select_channel(p, app, window, bar);
        } else {
            p.set_pen(kSharedResources.white);
            p.set_brush(kSharedResources.white_brush);
        }
        p.draw_rect(paint.rect);
    }
    draw_bar_grid(p, app, window);
}

BarScale scale_of(const AppState& app, BarWindow window) {
    return bar_scale(bar_grid(app, group_of(window)), app.layout.bar_height);
}

void paint_bars(Window w, BarWindow window) {
    AppState* app = w.data<AppState>();
    platform::Screen* screen = platform::Screen::of(w);
    if (app == nullptr || screen == nullptr) return;
    Painter p = screen->painter(w);
    p.fill_rect(w.client_rect(), platform::colors::white);
    const BarScale scale = scale_of(*app, window);
    for (const auto& [bar, rect] : bars_of(*app, window).repaint(current_bar_slots(*app), scale, current_channels(*app))) {
        select_channel(p, *app, window, bar);
        p.draw_rect(rect);
    }
    draw_bar_grid(p, *app, window);
}

platform::LResult paint_level_bars(Window w, platform::MessageId, platform::WParam, platform::LParam) {
    paint_bars(w, BarWindow::Bars);
    return 0;
}
platform::LResult paint_q_bars(Window w, platform::MessageId, platform::WParam, platform::LParam) {
    paint_bars(w, BarWindow::Q);
    return 0;
}
platform::LResult paint_i_bars(Window w, platform::MessageId, platform::WParam, platform::LParam) {
    paint_bars(w, BarWindow::I);
    return 0;
}

// The speed bar keeps nothing to repaint: the next speed draws it again.
platform::LResult paint_speed_bar(Window w, platform::MessageId, platform::WParam, platform::LParam) {
    if (platform::Screen* screen = platform::Screen::of(w)) screen->painter(w).fill_rect(w.client_rect(), platform::colors::white);
    return 0;
}

constexpr std::array<platform::MessageEntry, 1> kBarsTable{{{platform::msg::paint, paint_level_bars}}};
constexpr std::array<platform::MessageEntry, 1> kBarQTable{{{platform::msg::paint, paint_q_bars}}};
constexpr std::array<platform::MessageEntry, 1> kBarITable{{{platform::msg::paint, paint_i_bars}}};
constexpr std::array<platform::MessageEntry, 1> kSpeedbarTable{{{platform::msg::paint, paint_speed_bar}}};
constexpr platform::WindowClass kBarsClass{"BarsWnd", kBarsTable};
constexpr platform::WindowClass kBarQClass{"BarQWnd", kBarQTable};
constexpr platform::WindowClass kBarIClass{"BarIWnd", kBarITable};
constexpr platform::WindowClass kSpeedbarClass{"SpeedbarWnd", kSpeedbarTable};

}  // namespace

void draw_bar_grid(Painter& p, const AppState& app, BarWindow window) {
    const GroupLimits g = group_limits(app, group_of(window));
    draw_grid_lines(p, bar_grid(app, group_of(window)), zero_strictly_inside(g.minimum, g.maximum), 0,
                    width_of(app, window));
}

void update_bars(AppState& app, BarWindow window, std::span<const int> rows) {
    const Window w = handle_of(app, window);
    platform::Screen* screen = platform::Screen::of(w);
    if (screen == nullptr) return;
    const LevelBars::Update update =
        bars_of(app, window).update(rows, current_bar_slots(app), scale_of(app, window), width_of(app, window));
    Painter p = screen->painter(w);
    draw_update(p, app, window, update);
}

void update_bar_channel(AppState& app, BarWindow window, int channel, int row) {
    const Window w = handle_of(app, window);
    platform::Screen* screen = platform::Screen::of(w);
    if (screen == nullptr) return;
    const LevelBars::Update update = bars_of(app, window).update_channel(channel, row, current_bar_slots(app),
                                                                         scale_of(app, window), width_of(app, window));
    Painter p = screen->painter(w);
    draw_update(p, app, window, update);
}

void mark_bars_not_drawn(AppState& app) {
    for (LevelBars* bars : {&app.view.drawing.bars, &app.view.drawing.bar_q, &app.view.drawing.bar_i}) {
        bars->mark_not_drawn();
    }
}

void show_speed(AppState& app, float speed) {
    app.view.drawing.speed = speed;
    draw_speed_bar(app, speed_bar_empty_length(speed, app.settings.speed_max, app.derived.speed_bar_scale));
}

void draw_speed_bar(AppState& app, int empty_length) {
    const Window w = app.view.speed_bar;
    platform::Screen* screen = platform::Screen::of(w);
    if (screen == nullptr) return;
    const SpeedBarPaint paint = speed_bar_paint(app.layout.profile.width, app.layout.speed_bar_height, empty_length);
    Painter p = screen->painter(w);
    p.set_pen(kSharedResources.blue);
    p.set_brush(kSharedResources.blue_brush);
    p.draw_rect(paint.blue);
    if (!paint.white.empty()) {
        p.set_pen(kSharedResources.white);
        p.set_brush(kSharedResources.white_brush);
        p.draw_rect(paint.white);
    }
}

const platform::WindowClass& bars_window_class() { return kBarsClass; }
const platform::WindowClass& bar_q_window_class() { return kBarQClass; }
const platform::WindowClass& bar_i_window_class() { return kBarIClass; }
const platform::WindowClass& speed_bar_window_class() { return kSpeedbarClass; }

}  // namespace zel

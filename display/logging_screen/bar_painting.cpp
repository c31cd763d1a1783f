/*
 * Paints the logging screen's level-bar windows and its speed bar. For each BarWindow kind the
 * helpers below find the window handle, the LevelBars drawing state and the width in DisplayState.
 * LevelBars works out which rectangles change, and this code only selects pens and brushes and
 * draws them. update_bars and update_bar_channel draw incremental changes, paint_bars redraws a
 * whole window, and mark_bars_not_drawn resets all three drawing states. The grid is drawn after
 * the bars, so bars never hide it.
 */
#include "display/logging_screen/bar_painting.h"

#include <array>

#include "core/program_state.h"
#include "display/bars/bar_update.h"
#include "display/logging_screen/display_scales.h"
#include "display/logging_screen/display_state.h"
#include "display/logging_screen/profile_painting.h"
#include "platform/ui/screen.h"

namespace zel {

namespace {

using platform::Painter;
using platform::Window;

constexpr std::array<int, 4> kQChannels{0, 1, 4, 5};
constexpr std::array<int, 4> kIChannels{2, 3, 6, 7};

ChannelGroup group_of(BarWindow window) { return window == BarWindow::I ? ChannelGroup::Second : ChannelGroup::First; }

Window handle_of(const DisplayState& display, BarWindow window) {
    switch (window) {
        case BarWindow::Q: return display.view.bar_q;
        case BarWindow::I: return display.view.bar_i;
        case BarWindow::Bars: break;
    }
    return display.view.bars;
}

LevelBars& bars_of(DisplayState& display, BarWindow window) {
    switch (window) {
        case BarWindow::Q: return display.view.drawing.bar_q;
        case BarWindow::I: return display.view.drawing.bar_i;
        case BarWindow::Bars: break;
    }
    return display.view.drawing.bars;
}

int width_of(const DisplayState& display, BarWindow window) {
    return window == BarWindow::Bars ? display.layout.bar_width : display.layout.half_bar_width;
}

// Bar i of the Q and I windows shows a channel of its group; the level bars show channel i.
int colour_channel(BarWindow window, int bar) {
    const auto i = static_cast<std::size_t>(bar);
    if (window == BarWindow::Q && i < kQChannels.size()) return kQChannels[i];
    if (window == BarWindow::I && i < kIChannels.size()) return kIChannels[i];
    // Bars beyond the fourth, and every bar of the level-bar window, use their own index.
    // select_channel then reduces it modulo kProfileChannels.
    return bar;
}

void select_channel(Painter& p, const ProgramState& program, BarWindow window, int bar) {
    const ChannelResources r = channel_resource(program, colour_channel(window, bar) % kProfileChannels);
    p.set_pen(r.thin_pen);
    p.set_brush(r.brush);
}

void draw_update(Painter& p, ProgramState& program, DisplayState& display, BarWindow window,
                 const LevelBars::Update& update) {
    // The grid is drawn first, again after a clear, and last of all. Clearing wipes out the lines
    // and fills paint over them, so the final pass restores them.
    draw_bar_grid(p, program, display, window);
    if (update.clear_window) {
        p.set_pen(kSharedResources.white);
        p.set_brush(kSharedResources.white_brush);
        p.draw_rect(update.clear_rect);
        draw_bar_grid(p, program, display, window);
    }
    for (const auto& [bar, paint] : update.paints) {
        // A fill paints in its channel's colour; any other paint kind erases its rectangle in
        // white.
        if (paint.kind == BarPaintKind::Fill) {
            select_channel(p, program, window, bar);
        } else {
            p.set_pen(kSharedResources.white);
            p.set_brush(kSharedResources.white_brush);
        }
        p.draw_rect(paint.rect);
    }
    draw_bar_grid(p, program, display, window);
}

BarScale scale_of(const ProgramState& program, const DisplayState& display, BarWindow window) {
    return bar_scale(bar_grid(program, display, group_of(window)), display.layout.bar_height);
}

}  // namespace

void draw_bar_grid(Painter& p, const ProgramState& program, const DisplayState& display, BarWindow window) {
    // zero_strictly_inside tells draw_grid_lines whether 0 lies strictly between the group's
    // limits. The lines span from x 0 to the window's own width.
    const GroupLimits g = group_limits(program, group_of(window));
    draw_grid_lines(p, bar_grid(program, display, group_of(window)), zero_strictly_inside(g.minimum, g.maximum), 0,
                    width_of(display, window));
}

void update_bars(ProgramState& program, DisplayState& display, BarWindow window, std::span<const int> rows) {
    const Window w = handle_of(display, window);
    platform::Screen* screen = platform::Screen::of(w);
    // Returning before update leaves the LevelBars state unchanged when the window has no Screen
    // to draw on.
    if (screen == nullptr) return;
    const LevelBars::Update update =
        bars_of(display, window)
            .update(rows, current_bar_slots(program), scale_of(program, display, window), width_of(display, window));
    Painter p = screen->painter(w);
    draw_update(p, program, display, window, update);
}

// The same as update_bars for a single channel's new row: only that bar's change is computed and
// drawn.
void update_bar_channel(ProgramState& program, DisplayState& display, BarWindow window, int channel, int row) {
    const Window w = handle_of(display, window);
    platform::Screen* screen = platform::Screen::of(w);
    if (screen == nullptr) return;
    const LevelBars::Update update = bars_of(display, window)
                                         .update_channel(channel, row, current_bar_slots(program),
                                                         scale_of(program, display, window), width_of(display, window));
    Painter p = screen->painter(w);
    draw_update(p, program, display, window, update);
}

void mark_bars_not_drawn(DisplayState& display) {
    // All three bar states are reset, whichever window is in use.
    for (LevelBars* bars : {&display.view.drawing.bars, &display.view.drawing.bar_q, &display.view.drawing.bar_i}) {
        bars->mark_not_drawn();
    }
}

void show_speed(ProgramState& program, DisplayState& display, float speed) {
    // The speed is stored before drawing, so it is kept even when the speed-bar window has no
    // Screen and draw_speed_bar returns early.
    display.view.drawing.speed = speed;
    draw_speed_bar(display, speed_bar_empty_length(speed, program.settings.speed_max, program.derived.speed_bar_scale));
}

void draw_speed_bar(DisplayState& display, int empty_length) {
    const Window w = display.view.speed_bar;
    platform::Screen* screen = platform::Screen::of(w);
    if (screen == nullptr) return;
    const SpeedBarPaint paint =
        speed_bar_paint(display.layout.profile.width, display.layout.speed_bar_height, empty_length);
    Painter p = screen->painter(w);
    p.set_pen(kSharedResources.blue);
    p.set_brush(kSharedResources.blue_brush);
    p.draw_rect(paint.blue);
    // The white part is skipped when it is empty, so a full bar is a single blue rectangle.
    if (!paint.white.empty()) {
        p.set_pen(kSharedResources.white);
        p.set_brush(kSharedResources.white_brush);
        p.draw_rect(paint.white);
    }
}

void paint_bars(Window w, const ProgramState& program, DisplayState& display, BarWindow window) {
    platform::Screen* screen = platform::Screen::of(w);
    if (screen == nullptr) return;
    Painter p = screen->painter(w);
    // The background is whitened first. repaint then returns a rectangle for each bar for the
    // current slots, scale and channel count, and the grid is drawn over them.
    p.fill_rect(w.client_rect(), platform::colors::white);
    const BarScale scale = scale_of(program, display, window);
    for (const auto& [bar, rect] :
         bars_of(display, window).repaint(current_bar_slots(program), scale, current_channels(program))) {
        select_channel(p, program, window, bar);
        p.draw_rect(rect);
    }
    draw_bar_grid(p, program, display, window);
}

void paint_speed_bar(Window w) {
    // This only whitens the speed bar; its blue part comes from draw_speed_bar.
    if (platform::Screen* screen = platform::Screen::of(w))
        screen->painter(w).fill_rect(w.client_rect(), platform::colors::white);
}

}  // namespace zel

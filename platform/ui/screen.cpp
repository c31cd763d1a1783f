/*
 * Ties a Screen to its WindowSystem through a process-wide registry guarded by a mutex, so
 * Screen::of finds the screen from a window handle. The constructor installs idle_turn as the
 * window system's idle poll. Each idle turn presents the framebuffer, runs a pending quit, turns
 * display events into posted input and adjusts the poll interval. pump does the same work at once,
 * without waiting. Painters are clipped to the window's visible part, and then either to the
 * current paint rectangle or, outside a paint, to nothing when a covering window overlaps.
 */
#include "platform/ui/screen.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace zel::platform {

namespace {

// Which screen each window system is tied to, so a window procedure that has only its window
// finds its framebuffer and fonts.
struct Registry {
    std::mutex mutex;
    // Holds at most one entry per window system; the constructor replaces any earlier entry for
    // the same system.
    std::vector<std::pair<const WindowSystem*, Screen*>> screens;
};

Registry& registry() {
    // The registry is a function-local static, created on first use.
    static Registry r;
    return r;
}

std::optional<InputEvent> to_input(const DisplayEvent& e) {
    switch (e.kind) {
    case DisplayEventKind::KeyDown: return InputEvent::key_down(e.key_code);
    case DisplayEventKind::KeyUp: return InputEvent::key_up(e.key_code);
    case DisplayEventKind::Character: return InputEvent::character(static_cast<std::uint32_t>(e.character));
    case DisplayEventKind::PointerDown: return InputEvent::pointer_down(e.position);
    case DisplayEventKind::PointerUp: return InputEvent::pointer_up(e.position);
    case DisplayEventKind::PointerMove: return InputEvent::pointer_move(e.position);
    // Quit maps to no input; poll_input reads an empty result as the quit signal.
    case DisplayEventKind::Quit: return std::nullopt;
    }
    // This is reached only for values outside the listed kinds, which then count as a quit.
    return std::nullopt;
}

}  // namespace

Screen::Screen(WindowSystem& ui, Display& display, FontLibrary& fonts, const FontRequest& ui_font)
    : m_ui(ui), m_display(display), m_fonts(fonts), m_framebuffer(display.size(), colors::black),
      m_ui_font(fonts.font(ui_font).font), m_quit_handler([&ui] { ui.quit(0); }) {
    {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        // An earlier screen of the same window system loses its entry here.
        std::erase_if(r.screens, [&](const auto& entry) { return entry.first == &ui; });
        r.screens.emplace_back(&ui, this);
    }
    // The screen is installed as idle poll only after it is registered, so Screen::of already
    // finds it on the first idle turn.
    m_ui.set_idle_poll([this] { idle_turn(); }, kQuickPollMs);
}

Screen::~Screen() {
    // The poll is cleared first, so the window system stops calling idle_turn on a screen that is
    // being destroyed.
    m_ui.set_idle_poll({}, 0);
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Entries are erased by this screen, not by its system, so a screen that was replaced does not
    // remove its successor's entry.
    std::erase_if(r.screens, [&](const auto& entry) { return entry.second == this; });
}

Screen* Screen::of(const WindowSystem* ui) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = std::find_if(r.screens.begin(), r.screens.end(), [&](const auto& e) { return e.first == ui; });
    return it != r.screens.end() ? it->second : nullptr;
}

// A null window gives nullptr without taking the lock.
Screen* Screen::of(Window window) { return window.is_null() ? nullptr : of(window.system()); }

const Font* Screen::font(const FontRequest& request) { return m_fonts.font(request).font; }

Painter Screen::painter(Window window) { return painter(window, window.client_rect()); }

Painter Screen::painter(Window window, const Rect& area) {
    Rect screen = window.screen_rect();
    Painter p(m_framebuffer, screen);
    // The clip rectangle is in screen coordinates and is moved to the window's origin. Example: a
    // window at (100,50) with clip (100,50,300,200) clips to (0,0,200,150).
    p.add_clip_rect(window.clip_rect().translated(-screen.left, -screen.top));
    p.add_clip_rect(area);
    p.set_font(m_ui_font);
    Rect painting = window.paint_rect();
    // During a paint the clip is narrowed to the paint rectangle, and covering windows are not
    // consulted.
    if (!painting.empty()) {
        p.add_clip_rect(painting);
        return p;
    }
    // The visible clip goes back to screen coordinates so it can be compared with the covering
    // rectangles.
    Rect visible = p.clip_rect().translated(screen.left, screen.top);
    for (const Rect& cover : window.covering_rects()) {
        if (!cover.intersected(visible).empty()) {
            // An empty clip rectangle makes the painter draw nothing; a single overlap is enough.
            p.add_clip_rect({});
            break;
        }
    }
    return p;
}

// A quit event waits until the input before it has been handled: the loop calls the handler
// on its next idle turn, and input after it stays with the display until then.
bool Screen::poll_input() {
    bool any = false;
    // Reading stops at a quit event, so events after it stay in the display until the handler has
    // run.
    while (!m_quit_pending) {
        auto event = m_display.poll_event();
        if (!event) break;
        // A quit event on its own also counts as an event.
        any = true;
        if (auto input = to_input(*event)) {
            m_ui.post_input(*input);
        } else {
            m_quit_pending = true;
        }
    }
    return any;
}

void Screen::handle_pending_quit() {
    if (!m_quit_pending) return;
    m_quit_pending = false;
    if (m_quit_handler) m_quit_handler();
}

std::size_t Screen::pump() {
    std::size_t handled = 0;
    while (true) {
        poll_input();
        std::size_t n = m_ui.pump();
        // The quit runs only once the window system has nothing left, as on an idle turn. Its
        // handler may post or quit, so the system is pumped again.
        if (n == 0 && m_quit_pending) {
            handle_pending_quit();
            n = m_ui.pump();
        }
        if (n == 0) break;
        handled += n;
    }
    // The frame is presented once, after all the work.
    present();
    return handled;
}

void Screen::idle_turn() {
    // Presenting comes first, so what the previous turns drew is shown before the quit handler
    // runs.
    present();
    handle_pending_quit();
    // Each idle turn without events doubles the interval, 10, 20, 40, 80, and then holds at 80.
    // Any event sets it back to 10.
    m_poll_ms = poll_input() ? kQuickPollMs : std::min(2 * m_poll_ms, kSlowestPollMs);
    // The next idle wait of the window system uses this interval.
    m_ui.set_idle_poll_interval(m_poll_ms);
}

}  // namespace zel::platform

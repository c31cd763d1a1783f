// The logging window's creation and key release. The window is created once, hidden, with the
// main window; its children and layout stay fixed for the life of the program.
#include <algorithm>

#include "app/app_state.h"
#include "app/run/logging_window.h"
#include "app/run/screen_windows.h"
#include "core/run/run_state.h"
#include "display/layout/child_windows.h"
#include "display/logging_screen/bar_painting.h"
#include "display/logging_screen/profile_painting.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

using platform::Window;

const platform::WindowClass* child_class(ChildKind kind) {
    switch (kind) {
        case ChildKind::Profile: return &profile_window_class();
        case ChildKind::SpeedBar: return &speed_bar_window_class();
        case ChildKind::Bars: return &bars_window_class();
        case ChildKind::BarQ: return &bar_q_window_class();
        case ChildKind::BarI: return &bar_i_window_class();
        default: return nullptr;
    }
}

// The fonts the status line is measured and drawn with; the layout is computed with them once.
void lay_out_status_line(Window w, AppState& app) {
    platform::Screen* screen = platform::Screen::of(w);
    LoggingFonts& fonts = app.display.view.drawing.fonts;
    if (screen != nullptr) {
        const FontHeights h = font_heights(app.screen);
        fonts = {screen->font({"MS Sans Serif", h.normal, 400}), screen->font({"MS Sans Serif", h.bold, 700}),
                 screen->ui_font(), screen->font({"MS Sans Serif", h.small_bold, 700})};
    }
    const auto width_in = [](const platform::Font* f) {
        return [f](std::string_view t) { return f != nullptr ? f->text_width(t) : 0; };
    };
    const int system_height = fonts.system != nullptr ? fonts.system->metrics().height : FontHeights{}.normal;
    app.display.view.status = status_layout(app.screen, app.display.layout, app.build,
                                    TextMeasure{width_in(fonts.normal), width_in(fonts.bold), system_height});
}

// A thin border takes the window's outer pixel: the client, where the profile is drawn, starts
// at the profile area's corner. The logging window's paint draws the border around it.
platform::Rect client_rect_of(const ChildWindowPlan& plan) {
    const platform::Rect& r = plan.rect;
    return plan.thin_border ? platform::Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1} : r;
}

Window create_drawn_child(Window parent, AppState& app, const ChildWindowPlan& plan) {
    const platform::WindowStyle style =
        plan.initially == Visibility::Visible ? platform::WindowStyle::Visible : platform::WindowStyle::None;
    return parent.system()->create({child_class(plan.kind), std::string(plan.class_name), parent, client_rect_of(plan),
                                    style, plan.id, platform::UserData::borrowed(app)});
}

Window create_button(Window parent, const ChildWindowPlan& plan) {
    const platform::ControlStyle style =
        plan.initially == Visibility::Visible ? platform::ControlStyle::None : platform::ControlStyle::Hidden;
    return platform::create_control(parent, {platform::ControlKind::PushButton, plan.id, std::string(plan.label),
                                             plan.rect, style});
}

void create_children(Window w, AppState& app) {
    LoggingView& v = app.display.view;
    std::size_t monitor = 0, standby = 0;
    for (const ChildWindowPlan& plan : logging_child_windows(app.screen, app.display.layout, app.build)) {
        switch (plan.kind) {
            case ChildKind::Profile: v.profile = create_drawn_child(w, app, plan); break;
            case ChildKind::SpeedBar: v.speed_bar = create_drawn_child(w, app, plan); break;
            case ChildKind::Bars: v.bars = create_drawn_child(w, app, plan); break;
            case ChildKind::BarQ: v.bar_q = create_drawn_child(w, app, plan); break;
            case ChildKind::BarI: v.bar_i = create_drawn_child(w, app, plan); break;
            case ChildKind::MonitorButton: v.monitor_row[monitor++] = create_button(w, plan); break;
            case ChildKind::StandByButton: v.standby_row[standby++] = create_button(w, plan); break;
            case ChildKind::PauseButton: v.pause = create_button(w, plan); break;
        }
    }
}

// The highlighted button is shown pushed; an EM61-MK2 in use keeps "&File", "N&ull" and "&Menu"
// disabled until it reports itself ready.
void set_button_states(AppState& app) {
    LoggingView& v = app.display.view;
    v.selection = 0;
    platform::set_button_state(v.monitor_row[0], platform::ButtonState::Pushed);
    const InstrumentUse use = app.settings.instrument_enabled == 1 ? InstrumentUse::Enabled : InstrumentUse::Disabled;
    const auto disabled = monitor_buttons_disabled_at_creation(app.build, use);
    for (std::size_t i = 0; i < disabled.size(); ++i) {
        if (disabled[i]) v.monitor_row[i].disable();
    }
}

// Marker keys: the digits when markers are typed on digit keys, the arrows when on arrow keys.
bool is_marker_key(int soft_marker, platform::KeyCode key) {
    constexpr int kDigitKeys = 1;
    constexpr int kArrowKeys = 2;
    if (soft_marker == kDigitKeys) return key >= '0' && key <= '9';
    if (soft_marker == kArrowKeys) return key >= platform::key::left && key <= platform::key::down;
    return false;
}

}  // namespace

namespace logging_handler {

platform::LResult create(Window w, platform::MessageId, platform::WParam, platform::LParam) {
    AppState* app = w.data<AppState>();
    if (app == nullptr || w.system() == nullptr) return -1;
    app->display.layout = logging_layout(app->screen);
    app->run.instrument_frame_tick.store(app->clock.tick());
    lay_out_status_line(w, *app);
    if (app->build.type == InstrumentType::Ferex) app->display.view.drawing.bars = LevelBars(DrawnFlag::PerChannel);
    app->display.view.logging = w;
    app->data_file.on_failure([w] { w.post(device_message::StorageFailed); });
    create_children(w, *app);
    set_button_states(*app);
    return 0;
}

platform::LResult key_up(Window w, platform::MessageId, platform::WParam wp, platform::LParam) {
    w.focus();
    AppState* app = w.data<AppState>();
    if (app == nullptr || !app->run_status.active) return 0;
    if (is_marker_key(app->settings.soft_marker, static_cast<platform::KeyCode>(wp)))
        app->display.view.marker_key_held = false;
    return 0;
}

}  // namespace logging_handler

}  // namespace zel

/*
 * Runs the start window. Its message table sends create, size, destroy, command, key-down and
 * paint to main_handler, and every handler reads the shared MainWindowState from the window's
 * data. create runs the start-up steps in a fixed order: screen and uptime, storage, settings file
 * and folder, fonts, layout, settings load, hidden children, buttons and keep-alive. Any failing
 * step returns -1 with st.end saying why. command turns clicks, and keys outside a run, into main
 * actions. paint draws the start screen and shows the uptime warning once before closing the
 * window.
 */
#include "app/startup/main_window.h"

#include <array>

#include "app/options/map_options_window.h"
#include "app/run/logging_window.h"
#include "app/startup/main_actions.h"
#include "app/startup/shell_windows.h"
#include "app/startup/start_bitmaps.h"
#include "core/catalogue/catalogue.h"
#include "core/settings/settings_file.h"
#include "gps/gps_monitor/monitor_window.h"
#include "instruments/setup_dialogs/reading_timing.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"

namespace zel {

const char* const kUptimeText =
    "Windows has run for more than 20 days.\r\n"
    "To assure accurate clock operation\r\n"
    "please restart the system.\r\n"
    "Press and hold On/Off key till blue screen\r\n"
    "and \"Warm Reset Detected\" is displayed.";

// Worked: is_a_directory gives "it is a folder"; an empty code gives "it cannot be deleted"; any
// other code uses its own system message.
std::string settings_unusable_text(const std::string& host_path, std::error_code cause) {
    std::string why = cause.message();
    if (cause == std::errc::is_a_directory) why = "it is a folder";
    else if (cause == std::errc::invalid_argument) why = "it is not a plain file";
    else if (cause == std::errc::permission_denied) why = "permission denied";
    else if (!cause) why = "it cannot be deleted";
    return "The settings file " + host_path + " cannot be read or replaced: " + why +
           ". Remove or rename it, or let this user read and write it, then start the program again.";
}

namespace {

namespace msg = platform::msg;
using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// Key-down is routed to the same command handler, which tells the two apart by the message id.
constexpr std::array<platform::MessageEntry, 6> kMainWndTable{{
    {msg::create, main_handler::create},
    {msg::size, main_handler::size},
    {msg::destroy, main_handler::destroy},
    {msg::command, main_handler::command},
    {msg::key_down, main_handler::command},
    {msg::paint, main_handler::paint},
}};

constexpr platform::WindowClass kMainWndClass{kMainWndClassName, kMainWndTable};

platform::Size size_of(const platform::Rect& r) { return {r.width(), r.height()}; }

// Creation, steps 1 and 2: the screen and the uptime.
void measure(Window w, MainWindowState& st) {
    st.app.screen = measure_screen(size_of(w.client_rect()));
    // The flag is only recorded here; the first paint shows the warning and closes the window.
    st.uptime_flag = uptime_exceeded(st.app.clock.tick());
    if (st.app.build.type == InstrumentType::Em38Mk2 && st.app.settings.soft_keyboard == 1)
        st.app.settings.pause_key = 2;
}

// Step 5: the fonts every window of the program draws with, and the system font's metrics.
void create_fonts(Window w, MainWindowState& st) {
    platform::Screen* screen = platform::Screen::of(w);
    // Without a screen the fonts and bitmaps are left as they were and creation goes on.
    if (screen == nullptr) return;
    const FontHeights h = font_heights(st.app.screen);
    st.fonts = {screen->font({"MS Sans Serif", h.normal, 400}), screen->font({"MS Sans Serif", h.bold, 700}),
                screen->font({"MS Sans Serif", h.small_bold, 700})};
    if (const platform::Font* system = screen->ui_font()) st.system_font = system->metrics();
    add_start_bitmaps(st.bitmaps, st.app.build, st.app.screen, &screen->fonts());
}

// The operator is told where the file is and what stands in the way; nothing is promised that
// the program cannot do.
void tell_settings_unusable(Window w, MainWindowState& st, const SettingsFile& file) {
    st.end = StartupEnd::SettingsUnusable;
    // The operator sees the path as the host names it, with the cause reported by the settings
    // file.
    st.settings_problem = settings_unusable_text(st.files.host_path(file.path()).string(), file.obstacle());
    platform::message_box(w, st.settings_problem, kSettingsUnusableCaption, platform::MessageButtons::Ok,
                          platform::MessageIcon::Exclamation);
}

// Step 7: defaults, the load and what follows from it. False when the program must end: a
// corrupted file is gone once the operator was told, and a path that holds no usable file was
// named with what to do.
bool load_settings(Window w, MainWindowState& st, const SettingsFile& file) {
    const LoadOutcome outcome = file.load(st.app.settings);
    // An unusable file ends start-up at once, before anything is reset.
    if (outcome == LoadOutcome::Unusable) {
        tell_settings_unusable(w, st, file);
        return false;
    }
    if (outcome == LoadOutcome::Corrupted) {
        // The box promises a reset, so the file goes first; one that cannot go is named instead.
        if (!file.remove()) {
            tell_settings_unusable(w, st, file);
            return false;
        }
        st.end = StartupEnd::SettingsCorrupted;
        platform::message_box(w, kCorruptedSettingsText, kCorruptedSettingsCaption, platform::MessageButtons::Ok,
                              platform::MessageIcon::Exclamation);
        // A reset also returns false, so creation fails with st.end set to SettingsCorrupted after
        // the operator has been told.
        return false;
    }
    // derive_settings uses the layout, which create computes before calling this step, and the
    // reading timing is recomputed from the freshly loaded settings.
    st.app.derived = derive_settings(st.app.settings, layout_sizes(st.app.display.layout));
    recompute_reading_timing(st.app);
    return true;
}

// Step 8: the hidden children that cover the main window while they are shown.
bool create_children(Window w, MainWindowState& st) {
    const platform::WindowClass* logging = st.classes.find(kLoggingWndClassName);
    // A missing class or window system fails creation before any child is made.
    if (logging == nullptr || w.system() == nullptr) return false;
    const platform::Rect working = platform::Rect::from_size({0, 0}, st.app.screen.working);
    // The logging window's data is the AppState, which its handlers, such as the run timer and the
    // storage-failed handler, read back through w.data.
    st.app.display.view.logging = w.system()->create({logging, kLoggingWndTitle, w, working,
                                     platform::WindowStyle::None, kLoggingWndId, platform::UserData::borrowed(st.app)});
    const platform::WindowClass* monitor = st.classes.find(kMonitorGpsWndClassName);
    if (monitor == nullptr) return false;
    const platform::Window monitor_window =
        w.system()->create({monitor, kMonitorGpsWndTitle, w, working, platform::WindowStyle::None, kMonitorGpsWndId,
                            monitor_window_data(st.app)});
    // The map options class must be registered before its window can be created.
    if (st.classes.find(kMapOptionsClassName) == nullptr) return false;
    const platform::Window map_options = create_map_options_window(w, st.app);
    // Success needs all three windows to exist; a null one fails creation with ChildWindowFailed.
    return !st.app.display.view.logging.is_null() && !monitor_window.is_null() && !map_options.is_null();
}

// Step 9.
void create_main_buttons(Window w, MainWindowState& st) {
    for (int i = 0; i < kMainButtonCount; ++i) {
        const MainButton& b = kMainButtons[static_cast<std::size_t>(i)];
        // Button i gets the id kFirstMainButtonId + i, which command subtracts to get the index
        // back. Worked: i = 2 gives kFirstMainButtonId + 2, which command turns back into index 2.
        st.buttons[static_cast<std::size_t>(i)] =
            platform::create_control(w, {platform::ControlKind::PushButton, kFirstMainButtonId + i, std::string(b.text),
                                         main_button_rect(st.app.screen, i)});
    }
    // The selected button is drawn pushed, so the keyboard selection is visible from the start.
    platform::set_button_state(st.buttons[static_cast<std::size_t>(st.selected)], platform::ButtonState::Pushed);
}

// Step 10: the keep-alive thread and the view a run starts in.
void start_running(Window w, MainWindowState& st) {
    st.keep_alive.start(st.reset_idle_timer);
    // A run opens in the map view when GPS is enabled (setting 1), otherwise in the profile view.
    st.app.display.view.mode = st.app.settings.gps_enabled == 1 ? ViewMode::Map : ViewMode::Profile;
    hide_soft_keyboard_button(*w.system());
}

void paint_start_screen(platform::Painter& p, const MainWindowState& st) {
    const ScreenMeasurements& m = st.app.screen;
    const StartScreenArcs arcs = start_screen_arcs(m);
    p.set_pen(platform::Pen::solid(platform::colors::black));
    p.set_brush(platform::Brush::solid(platform::colors::white));
    // Each arc gets a circle at both ends, filled with the white brush set above.
    for (const auto& arc : {arcs.left, arcs.right}) {
        p.draw_polyline(arc);
        for (platform::Point end : {arc.front(), arc.back()}) {
            const int r = arcs.end_circle_radius;
            p.draw_ellipse({end.x - r, end.y - r, end.x + r, end.y + r});
        }
    }
    const StartScreenPlacement at = start_screen_placement(m, st.app.build);
    // The splash, the version text and the model name are optional and drawn only when the build
    // has them.
    if (auto splash = splash_bitmap(st.app.build, m.orientation, m.screen_class)) {
        platform::draw_resource(p, st.bitmaps, at.splash, *splash);
    }
    platform::draw_resource(p, st.bitmaps, at.company, company_bitmap(m.orientation, m.screen_class));
    platform::draw_resource(p, st.bitmaps, at.logo, logo_bitmap(m.orientation, m.screen_class));
    p.set_text_color(platform::colors::black);
    if (auto version = start_screen_version_text(st.app.build)) p.draw_text(at.version, *version);
    if (at.model_name) {
        if (auto name = start_screen_model_name(st.app.build, st.app.settings.em61mk2_type))
            p.draw_text(*at.model_name, *name);
    }
}

}  // namespace

const platform::WindowClass& main_window_class() { return kMainWndClass; }

platform::WParam main_button_command(int index) {
    // The value has the same shape as a button click: low word the button id, high word clicked.
    // Worked: index 0 gives low word kFirstMainButtonId, so command computes index 0.
    return platform::make_wparam(static_cast<std::uint16_t>(kFirstMainButtonId + index), platform::notify::clicked);
}

namespace main_handler {

LResult create(Window w, MessageId, WParam, LParam) {
    MainWindowState* st = w.data<MainWindowState>();
    // Returning -1 makes creation fail.
    if (st == nullptr || w.system() == nullptr) return -1;
    measure(w, *st);
    // The storage location must be decided before the SettingsFile is built from it.
    st->storage = platform::decide_storage_location(st->files);
    st->app.files = &st->files;
    st->app.storage = st->storage;
    const SettingsFile settings_file(st->app.build, st->files, st->storage);
    st->app.settings_file.emplace(settings_file);
    // The settings folder is created before the load.
    st->files.create_folder(settings_folder(st->storage));
    create_fonts(w, *st);
    // The layout must exist before load_settings, whose derive_settings call reads its sizes.
    st->app.display.layout = logging_layout(st->app.screen);
    if (!load_settings(w, *st, settings_file)) return -1;
    if (!create_children(w, *st)) {
        st->end = StartupEnd::ChildWindowFailed;
        return -1;
    }
    create_main_buttons(w, *st);
    start_running(w, *st);
    return 0;
}

// Only the orientation follows the new size; the hidden windows keep the working size.
LResult size(Window w, MessageId, WParam, LParam lp) {
    MainWindowState* st = w.data<MainWindowState>();
    if (st == nullptr) return 0;
    // The new client size arrives packed in lp; only the orientation is derived from it.
    st->app.screen.orientation = orientation_of({platform::point_x(lp), platform::point_y(lp)});
    st->app.display.view.logging.move(platform::Rect::from_size({0, 0}, st->app.screen.working));
    w.child(kMonitorGpsWndId).move(platform::Rect::from_size({0, 0}, st->app.screen.working));
    return 0;
}

LResult destroy(Window w, MessageId, WParam, LParam) {
    if (w.system() == nullptr) return 0;
    // The task bar that paint hides is shown again, and the message loop is told to end.
    show_task_bar(*w.system());
    w.system()->quit(0);
    return 0;
}

LResult command(Window w, MessageId message, WParam wp, LParam) {
    MainWindowState* st = w.data<MainWindowState>();
    if (st == nullptr) return 0;
    // A control also reports focus changes as commands; only a click runs its button.
    if (message == msg::command && platform::high_word(wp) != platform::notify::clicked) return 0;
    // For a click the low word is a button id; for a key outside a run the index is replaced
    // below, while in a run the key-down value is used as it stands.
    int index = static_cast<int>(platform::low_word(wp)) - kFirstMainButtonId;
    if (!st->app.run_status.active && message == msg::key_down) {
        // The key may move the selection, give an action, or both.
        const MainKeyResult key = main_button_key(static_cast<platform::KeyCode>(wp), st->selected);
        if (key.selected != st->selected) {
            platform::set_button_state(st->buttons[static_cast<std::size_t>(st->selected)],
                                       platform::ButtonState::Released);
            platform::set_button_state(st->buttons[static_cast<std::size_t>(key.selected)],
                                       platform::ButtonState::Pushed);
            st->selected = key.selected;
        }
        // A key without an action leaves -1, so nothing runs.
        index = key.action.value_or(-1);
    }
    // The range check keeps any id outside the button table from indexing it.
    if (index >= 0 && index < kMainButtonCount)
        run_main_action(w, *st, kMainButtons[static_cast<std::size_t>(index)].action);
    return 0;
}

LResult paint(Window w, MessageId, WParam, LParam) {
    MainWindowState* st = w.data<MainWindowState>();
    platform::Screen* screen = platform::Screen::of(w);
    if (st == nullptr || screen == nullptr) return 0;
    {
        // The painter is scoped so that drawing is finished before focus changes and before the
        // message box.
        platform::Painter p = screen->painter(w);
        p.fill_rect(w.client_rect(), platform::colors::light_grey);
        paint_start_screen(p, *st);
    }
    // Under a logging run the keys belong to the logging window, even when a closing dialog
    // uncovers part of the start screen.
    if (!st->app.run_status.active) w.focus();
    hide_task_bar(*w.system());
    if (st->uptime_flag) {
        // Once: the box's own repaint of the start screen must not ask again.
        st->uptime_flag = false;
        // After the operator acknowledges the box, closing the main window ends the program.
        platform::message_box(w, kUptimeText, kUptimeCaption, platform::MessageButtons::Ok,
                              platform::MessageIcon::Exclamation);
        w.close();
    }
    return 0;
}

}  // namespace main_handler

}  // namespace zel

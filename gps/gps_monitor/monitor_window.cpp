/*
 * Runs the Monitor GPS window, whose data is one MonitorState holding the reader, the control
 * handles and which of "&Go" and "&Pause" is shown. open_gps_monitor starts the reader and shows
 * the window; each kMonitorLineMessage from the reader is added to the list by handler::line.
 * Clicks, letter keys, Enter and Escape all go through run_button, so keys and buttons act alike.
 * Each action that touches the port while the reader may be reading suspends the reader first.
 * Each action ends with show_in_place, keeping the shown button, the paused flag and the default
 * mark in step.
 */
#include "gps/gps_monitor/monitor_window.h"

#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "core/program_state.h"
#include "gps/gps_monitor/gps_message_dialog.h"
#include "gps/gps_monitor/gps_port.h"
#include "gps/gps_monitor/monitor_layout.h"
#include "gps/gps_monitor/monitor_reader.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

namespace msg = platform::msg;
using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::WParam;
using platform::Window;

// Around a write the reader is parked and the port left a moment to settle, so that what the
// receiver answers is read after the write, from an empty buffer.
constexpr platform::Tick kBeforeWriteMs = 2;
constexpr platform::Tick kAfterPurgeMs = 4;
constexpr platform::Tick kAfterWriteMs = 5;

// Every handler reaches this through w.data<MonitorState>() and does nothing when it is null; only
// create reports that, by returning -1.
struct MonitorState {
    explicit MonitorState(ProgramState& app_state) : app(app_state), reader(app_state.clock) {}

    ProgramState& app;
    MonitorReader reader;
    std::array<Window, kMonitorButtons> buttons{};
    Window list;
    Window edit;
    // True from a pause until the next go, send or close; send_message reads it so it does not
    // suspend a reader that is already parked.
    bool paused = false;
    MonitorButton shown = MonitorButton::Pause;  // the one of "&Go" and "&Pause" in their place
    // Starts on "&Pause", matching the DefaultButton style that create_controls gives that button;
    // Enter runs whichever button holds the mark.
    MonitorButton default_button = MonitorButton::Pause;
};

// Both arrays are indexed in MonitorButton order: Go, Pause, Send, Exit.
constexpr std::array<const char*, kMonitorButtons> kButtonTexts{"&Go", "&Pause", "&Send", "E&xit"};
constexpr std::array<int, kMonitorButtons> kButtonIds{monitor_id::go, monitor_id::pause, monitor_id::send,
                                                      monitor_id::exit};

Window& button(MonitorState& st, MonitorButton b) { return st.buttons[static_cast<std::size_t>(b)]; }
platform::SerialPort& gps_port(MonitorState& st) { return st.app.ports.port(PortRole::Gps); }
platform::WindowSystem& ui_of(Window w) { return *w.system(); }

// The old mark is cleared before the new one is set, so if b is already the default it is switched
// off and on again and ends up marked.
void mark_default(MonitorState& st, MonitorButton b) {
    platform::set_default_mark(button(st, st.default_button), platform::DefaultMark::Off);
    st.default_button = b;
    platform::set_default_mark(button(st, b), platform::DefaultMark::On);
}

// "&Go" and "&Pause" share one place; the default-button mark follows the one shown.
void show_in_place(MonitorState& st, MonitorButton shown) {
    const MonitorButton hidden = shown == MonitorButton::Go ? MonitorButton::Pause : MonitorButton::Go;
    button(st, hidden).hide();
    button(st, hidden).disable();
    button(st, shown).enable();
    button(st, shown).show();
    st.shown = shown;
    // With "&Pause" marked and the window paused, the mark moves to "&Go", so Enter never runs a
    // hidden button.
    if (st.default_button == hidden) mark_default(st, shown);
}

void create_controls(Window w, MonitorState& st) {
    using platform::ControlKind;
    using platform::ControlStyle;
    // The buttons and the edit are placed from the bottom of the client area as it is at creation.
    const MonitorLayout layout = monitor_layout(st.app.screen, w.client_rect().height());
    for (std::size_t i = 0; i < kMonitorButtons; ++i) {
        const bool go = static_cast<MonitorButton>(i) == MonitorButton::Go;
        const bool is_default = static_cast<MonitorButton>(i) == st.default_button;
        // "&Go" starts hidden and disabled because the window opens listing, with "&Pause" in the
        // shared place.
        const ControlStyle style = go ? ControlStyle::Hidden | ControlStyle::Disabled
                                      : is_default ? ControlStyle::DefaultButton : ControlStyle::None;
        st.buttons[i] = platform::create_control(w, {ControlKind::PushButton, kButtonIds[i], kButtonTexts[i],
                                                     layout.buttons[i], style});
    }
    st.list = platform::create_control(w, {ControlKind::ListBox, monitor_id::list, "", layout.list,
                                           ControlStyle::VerticalScroll | ControlStyle::Border});
    st.edit = platform::create_control(w, {ControlKind::Edit, monitor_id::edit, kInitialGpsMessage, layout.edit,
                                           ControlStyle::Border});
}

// The reader is still parked here, so the purge drops what came in during the pause before reading
// starts again.
void resume_listing(MonitorState& st) {
    gps_port(st).purge();
    st.reader.resume();
    st.paused = false;
    show_in_place(st, MonitorButton::Pause);
}

// suspend waits up to kStopWaitMs for the reader to park, and only then does the purge empty the
// port.
void pause_listing(Window w, MonitorState& st) {
    st.reader.suspend(gps_port(st), ui_of(w));
    st.paused = true;
    gps_port(st).purge();
    show_in_place(st, MonitorButton::Go);
}

// The receiver gets the message with CR LF; a write that fails is not reported. The listing runs
// again afterwards, so the window shows "&Pause" and is no longer paused.
void send_message(Window w, MonitorState& st) {
    std::string message = st.edit.text();
    // Only a result of 1 goes on; any other result leaves the edit text and the port as they were.
    if (run_gps_message_dialog(w, message) != 1) return;
    st.edit.set_text(message);
    platform::SerialPort& port = gps_port(st);
    // A paused reader is already parked, so it is suspended only while the window is listing.
    if (!st.paused) st.reader.suspend(port, ui_of(w));
    // The settle waits add up to 11 ms between the park and the resume: 2 before the purge, 4
    // after it, 5 after the write.
    st.app.clock.wait(kBeforeWriteMs);
    port.purge();
    st.app.clock.wait(kAfterPurgeMs);
    port.write_text(message + "\r\n");
    st.app.clock.wait(kAfterWriteMs);
    // The reader resumes even if the window was paused before the send.
    st.reader.resume();
    st.paused = false;
    show_in_place(st, MonitorButton::Pause);
}

void close_monitor(Window w, MonitorState& st) {
    // Emptied so that the next open starts with an empty list.
    platform::reset_content(st.list);
    // With GPS enabled open_gps_monitor may have opened the port, so the port is closed even if no
    // reader started; a reader that is still running is ended in any case.
    if (st.app.settings.gps_enabled == 1 || st.reader.running()) {
        st.reader.suspend(gps_port(st), ui_of(w));
        gps_port(st).purge();
        // end closes the port and then waits; if the reader has not left within kStopWaitMs, its
        // thread is abandoned rather than joined.
        st.reader.end(gps_port(st), ui_of(w));
    }
    st.paused = false;
    // Puts "&Pause" back, so the next open looks like a fresh start.
    show_in_place(st, MonitorButton::Pause);
    w.hide();
}

void run_button(Window w, MonitorState& st, MonitorButton b) {
    switch (b) {
    case MonitorButton::Go: resume_listing(st); break;
    case MonitorButton::Pause: pause_listing(w, st); break;
    case MonitorButton::Send: send_message(w, st); break;
    // Returns before the focus call, since the window has just been hidden.
    case MonitorButton::Exit: close_monitor(w, st); return;
    }
    // Gives the keyboard back to the window so that its letter, Tab, Enter and Escape handlers
    // keep getting keys after a click.
    w.focus();
}

// Tab moves the mark round the four buttons, passing over the one of "&Go" and "&Pause" not shown.
void next_default(MonitorState& st) {
    // Wraps from Exit (3) back to Go (0).
    auto next = [](MonitorButton b) { return static_cast<MonitorButton>((static_cast<int>(b) + 1) % kMonitorButtons); };
    const MonitorButton hidden = st.shown == MonitorButton::Go ? MonitorButton::Pause : MonitorButton::Go;
    MonitorButton b = next(st.default_button);
    // For example, with "&Pause" shown and "E&xit" marked, next gives "&Go", which is hidden, so
    // the mark goes to "&Pause".
    if (b == hidden) b = next(b);
    mark_default(st, b);
}

namespace handler {

LResult create(Window w, MessageId, WParam, LParam) {
    MonitorState* st = w.data<MonitorState>();
    if (st == nullptr) return -1;
    create_controls(w, *st);
    return 0;
}

LResult paint(Window w, MessageId, WParam, LParam) {
    // Repaints the whole client area light grey and takes the focus back on every paint.
    if (platform::Screen* screen = platform::Screen::of(w))
        screen->painter(w).fill_rect(w.client_rect(), platform::colors::light_grey);
    w.focus();
    return 0;
}

// With GPS disabled nothing is listed.
LResult line(Window w, MessageId, WParam, LParam) {
    MonitorState* st = w.data<MonitorState>();
    if (st == nullptr) return 0;
    const auto text = st->reader.take_line();
    // The line is taken before the check, so with GPS disabled the handed-over line is still
    // cleared, only not listed.
    if (!text || st->app.settings.gps_enabled != 1) return 0;
    const int index = platform::add_string(st->list, *text);
    // A negative index means the add failed; otherwise the new line is scrolled to the top of the
    // view.
    if (index >= 0) platform::set_top_index(st->list, index);
    st->list.update();
    return 0;
}

LResult command(Window w, MessageId, WParam wp, LParam) {
    MonitorState* st = w.data<MonitorState>();
    // The high word carries the notification and the low word the control id; only clicks are
    // acted on.
    if (st == nullptr || platform::high_word(wp) != platform::notify::clicked) return 0;
    for (std::size_t i = 0; i < kMonitorButtons; ++i)
        if (platform::low_word(wp) == kButtonIds[i]) run_button(w, *st, static_cast<MonitorButton>(i));
    return 0;
}

LResult character(Window w, MessageId, WParam wp, LParam) {
    MonitorState* st = w.data<MonitorState>();
    if (st == nullptr) return 0;
    switch (wp) {
    case 'g':
    case 'G': run_button(w, *st, MonitorButton::Go); break;
    case 'p':
    case 'P': run_button(w, *st, MonitorButton::Pause); break;
    case 's':
    case 'S': run_button(w, *st, MonitorButton::Send); break;
    case 'x':
    case 'X': run_button(w, *st, MonitorButton::Exit); break;
    case '\t': next_default(*st); break;
    // Enter runs the marked button, which can be "&Go" or "&Pause" depending on which is shown.
    case '\r': run_button(w, *st, st->default_button); break;
    default: break;
    }
    return 0;
}

// Escape has no character of its own, so it is taken as a key: it leaves as "E&xit" does.
LResult key_down(Window w, MessageId, WParam code, LParam) {
    MonitorState* st = w.data<MonitorState>();
    if (st != nullptr && code == platform::key::escape) run_button(w, *st, MonitorButton::Exit);
    return 0;
}

// A program that ends with the monitor open still ends its reader before the port goes.
LResult destroy(Window w, MessageId, WParam, LParam) {
    MonitorState* st = w.data<MonitorState>();
    // end closes the GPS port before waiting, so a reader blocked in a read leaves.
    if (st != nullptr && st->reader.running()) st->reader.end(gps_port(*st), ui_of(w));
    return 0;
}

}  // namespace handler

constexpr platform::MessageEntry kMonitorTable[] = {
    {msg::create, handler::create},
    {msg::paint, handler::paint},
    {msg::command, handler::command},
    {msg::character, handler::character},
    {msg::key_down, handler::key_down},
    {kMonitorLineMessage, handler::line},
    {msg::destroy, handler::destroy},
};

constexpr platform::WindowClass kMonitorClass{kMonitorGpsWndClassName, kMonitorTable};

}  // namespace

const platform::WindowClass& monitor_window_class() { return kMonitorClass; }

platform::UserData monitor_window_data(ProgramState& app) { return platform::UserData::owned<MonitorState>(app); }

void open_gps_monitor(Window monitor, ProgramState& app) {
    MonitorState* st = monitor.data<MonitorState>();
    if (st == nullptr) return;
    // A false result from start, when an earlier reader still runs, is ignored; the window is
    // shown whether or not the port opened.
    if (app.settings.gps_enabled == 1 && open_gps_port(app, monitor)) st->reader.start(gps_port(*st), monitor);
    // Above the start screen's buttons, which were created after it.
    monitor.raise();
    monitor.show();
}

}  // namespace zel

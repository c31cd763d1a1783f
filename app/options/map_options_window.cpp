/*
 * Runs the map display options window, which sets the symbol size and colour for the current,
 * saved and external positions and previews them. One MapOptionsState is owned by the window:
 * open_map_options loads it from the settings and shows the window. While it is open, size clicks
 * stay in `working`, except that the current cross's derived size follows at once, and colours are
 * written straight into the settings. OK copies the sizes into the settings, saves them and
 * redraws the map; Cancel puts back the settings' sizes and the colour backup. Both leave through
 * the same path, which reshows the logging window and repaints what lies beneath.
 */
#include "app/options/map_options_window.h"

#include <array>
#include <string>

#include "app/app_state.h"
#include "app/map_view/map_drawing.h"
#include "display/entry_dialogs/dialog_fields.h"
#include "display/map_options/map_options_layout.h"
#include "display/profile/profile_resources.h"
#include "map/map_view/map_symbols.h"
#include "platform/ui/colour_chooser.h"
#include "platform/ui/controls/control_look.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/screen.h"
#include "platform/ui/window_system.h"

namespace zel {

namespace {

using platform::ControlKind;
using platform::ControlSpec;
using platform::ControlStyle;
using platform::LParam;
using platform::LResult;
using platform::MessageId;
using platform::Painter;
using platform::Point;
using platform::Rect;
using platform::WParam;
using platform::Window;
namespace id = map_options_id;
namespace key = platform::key;

// The focus index: OK, Cancel, the three colour buttons, then the three size columns.
constexpr int kFocusCancel = 1;
// The stops run 0 OK, 1 Cancel, 2–4 the colour buttons and 5–7 the size columns; 8 stops in all,
// after which tab wraps back to OK.
constexpr int kFocusFirstColour = 2;
constexpr int kFocusFirstColumn = 5;
constexpr int kFocusStops = 8;

// The preview's trails of logged and imported positions.
constexpr int kSavedTrail = 44;
// The number of symbols drawn in each preview trail.
constexpr int kExternalTrail = 16;

// `working` holds sizes until OK. `colour_backup` exists because colours are edited live. `from`
// decides whether leaving reshows the logging window.
struct MapOptionsState {
    explicit MapOptionsState(AppState& app_state)
        : app(app_state), layout(map_options_layout(app_state.screen)) {}

    AppState& app;
    MapOptionsLayout layout;
    std::array<int, kPositionKinds> working{};
    std::array<Colour, kPositionKinds> colour_backup{};
    MapOptionsFrom from = MapOptionsFrom::StartScreen;
    int focus = 0;
};

MapOptionsState* state_of(Window w) { return w.data<MapOptionsState>(); }

// Gives -1 for the buttons and 0-based column numbers for stops 5 and up.
int column_of_focus(int focus) { return focus >= kFocusFirstColumn ? focus - kFocusFirstColumn : -1; }

// Updates the derived box and half that draw_current_cross and take_cross_away read.
void set_current_symbol(AppState& app, int size) {
    const CurrentSymbol symbol = current_symbol(size);
    app.derived.current_symbol_box = symbol.box;
    app.derived.current_symbol_half = symbol.half;
}

// Controls ----------------------------------------------------------------------------------------

void create_controls(Window w, const MapOptionsLayout& l) {
    // Each radio button's id is kFirstSize + 10 × column + size, which on_command decodes with /
    // and %, so this needs at most 10 sizes. The Group style on size 0 makes each column its own
    // radio group.
    for (int c = 0; c < kPositionKinds; ++c) {
        for (int i = 0; i < kSymbolSizes; ++i) {
            platform::create_control(
                w, ControlSpec{ControlKind::RadioButton, id::kFirstSize + 10 * c + i, " ", l.size_button(c, i),
                               i == 0 ? ControlStyle::Group : ControlStyle::None});
        }
    }
    platform::create_control(w, ControlSpec{ControlKind::PushButton, id::kOk, "&OK", l.push_button(0),
                                            ControlStyle::Group | ControlStyle::DefaultButton});
    platform::create_control(w, ControlSpec{ControlKind::PushButton, id::kCancel, "&Cancel", l.push_button(1),
                                            ControlStyle::None});
    for (int c = 0; c < kPositionKinds; ++c) {
        platform::create_control(w, ControlSpec{ControlKind::PushButton, id::kFirstColour + c, "Color",
                                                l.colour_button(c), ControlStyle::None});
    }
}

// In each column, only the button matching that column's working size is checked.
void check_sizes(Window w, const MapOptionsState& st) {
    for (int c = 0; c < kPositionKinds; ++c) {
        for (int i = 0; i < kSymbolSizes; ++i) {
            platform::set_check(w.child(id::kFirstSize + 10 * c + i),
                                st.working[static_cast<std::size_t>(c)] == i ? platform::Check::Checked
                                                                             : platform::Check::Clear);
        }
    }
}

// Painting ----------------------------------------------------------------------------------------

struct MapFonts {
    const platform::Font* normal;
    const platform::Font* bold;
};

// The outer frame is an open polyline from the top left, round by the bottom, back to the top; it
// stops short of its start, which leaves a gap along the top with a small circle at each end.
void paint_frames(Painter& p, const MapOptionsState& st) {
    const MapOptionsLayout& l = st.layout;
    const ScreenMeasurements& m = st.app.screen;
    p.set_pen(kSharedResources.dark_grey);
    p.set_brush(platform::Brush::null());
    const int right = l.width - m.x(6);
    const int bottom = l.height - (l.portrait ? m.y(3) : m.y(5));
    const int top = m.y(6);
    const std::array<Point, 5> outer{Point{m.x(6), top}, Point{m.x(6), bottom}, Point{right, bottom},
                                     Point{right, top}, Point{right - (l.portrait ? m.x(80) : m.x(160)), top}};
    p.draw_polyline(outer);
    p.set_brush(kSharedResources.white_brush);
    const int r = m.f(3);
    for (Point end : {outer.front(), outer.back()})
        p.draw_ellipse({end.x - r, end.y - r, end.x + r + 1, end.y + r + 1});

    p.set_brush(platform::Brush::null());
    for (int c = 0; c < kPositionKinds; ++c) {
        p.draw_rect({l.column_left(c), l.ct, l.column_left(c) + l.cw, l.ct + l.ch});
    }
    p.draw_rect(l.preview_frame);
    if (!l.portrait) p.draw_rect(l.info_frame);

    p.set_pen(kSharedResources.black);
    p.set_brush(kSharedResources.white_brush);
    const Rect& b = l.preview_box;
    p.draw_rect(b);
    p.set_pen(kSharedResources.mid_grey);
    // Guide lines at 20 and 72 scaled units inside the preview box.
    for (int d : {m.x(20), m.x(72)}) p.draw_line({b.left + d, b.top}, {b.left + d, b.bottom});
    for (int d : {m.y(20), m.y(72)}) p.draw_line({b.left, b.top + d}, {b.right, b.top + d});
}

// The column that has the focus is labelled in bold.
void paint_headers(Painter& p, const MapOptionsState& st, const MapFonts& fonts) {
    const MapOptionsLayout& l = st.layout;
    const ScreenMeasurements& m = st.app.screen;
    struct Header {
        const char* first;
        int first_dx;
        int second_dx;
    };
    // The offsets are in unscaled units and go through m.x to centre each word in its column.
    constexpr std::array<Header, kPositionKinds> kHeaders{{{"Current", 10, 9}, {"Saved", 15, 10}, {"External", 8, 10}}};
    for (int c = 0; c < kPositionKinds; ++c) {
        const Header& h = kHeaders[static_cast<std::size_t>(c)];
        p.set_font(column_of_focus(st.focus) == c ? fonts.bold : fonts.normal);
        p.draw_text({l.column_left(c) + m.x(h.first_dx), l.ct + m.y(2)}, h.first);
        p.draw_text({l.column_left(c) + m.x(h.second_dx), l.ct + m.y(12)}, "Position");
    }
}

void paint_information(Painter& p, const MapOptionsState& st) {
    const MapOptionsLayout& l = st.layout;
    const ScreenMeasurements& m = st.app.screen;
    const Settings& s = st.app.settings;
    // Units 0 means metric. The scale prints as a whole number, and the grid to two places: for
    // example, an interval of 0.5 prints "0.50 meters".
    const bool metric = s.units == 0;
    const std::string scale = std::to_string(s.map_scale) + (metric ? " meters" : " feet");
    const std::string grid = printed(metric ? "%.2f meters" : "%.2f feet", static_cast<double>(s.grid_interval));
    const Rect& b = l.preview_box;
    // In portrait the text sits inside the preview box's right part; in landscape it sits below
    // the box.
    if (l.portrait) {
        const int x = b.right - l.info_indent;
        p.draw_text({x + m.x(20), b.top + m.y(20)}, "Map Scale:");
        p.draw_text({x + m.x(30), b.top + m.y(31)}, scale);
        p.draw_text({x + m.x(20), b.top + m.y(45)}, "Grid Interval:");
        p.draw_text({x + m.x(30), b.top + m.y(56)}, grid);
        p.draw_text({x + m.x(36), l.ct + l.ch + m.y(6)}, "Preview");
    } else {
        p.draw_text({l.x3 + m.x(16), b.bottom + m.y(12)}, "Map Scale:");
        p.draw_text({l.x3 + m.x(26), b.bottom + m.y(23)}, scale);
        p.draw_text({l.x3 + m.x(16), b.bottom + m.y(38)}, "Grid Interval:");
        p.draw_text({l.x3 + m.x(26), b.bottom + m.y(48)}, grid);
        p.draw_text({l.x3 + m.x(32), l.ct + m.y(2)}, "Preview");
    }
}

// Column 0 is the current cross; column 1 uses the saved colours and any other column the external
// ones.
void draw_symbol(Painter& p, const MapOptionsState& st, const MapResources& r, int column, Point at, int size) {
    const ScreenMeasurements& m = st.app.screen;
    switch (column) {
    case 0: draw_current_symbol(p, at, current_symbol(size), r.current.pen); break;
    case 1: draw_position_symbol(p, at, size, r.saved, m.screen_class, m.sf); break;
    default: draw_position_symbol(p, at, size, r.external, m.screen_class, m.sf); break;
    }
}

// Symbols walking right and down through the box, back to its top near the bottom.
void draw_trail(Painter& p, const MapOptionsState& st, const MapResources& r, int column, int count, int left) {
    // The steps are raw pixels, not scaled: (1, 5) for the first 20 symbols and (2, 8) after that.
    // y goes back to top + 8 once it is within 5 of the bottom.
    const Rect& b = st.layout.preview_box;
    const int size = st.working[static_cast<std::size_t>(column)];
    Point at{left, b.top + 8};
    for (int i = 0; i < count; ++i) {
        draw_symbol(p, st, r, column, at, size);
        at.x += i < 20 ? 1 : 2;
        at.y += i < 20 ? 5 : 8;
        if (at.y >= b.bottom - 5) at.y = b.top + 8;
    }
}

void paint_symbols(Painter& p, const MapOptionsState& st) {
    const MapOptionsLayout& l = st.layout;
    const ScreenMeasurements& m = st.app.screen;
    const MapResources r = map_resources(st.app.settings.map_colour, m.screen_class);
    for (int c = 0; c < kPositionKinds; ++c) {
        // A fixed sample row shows every size in each column; the trails below show the working
        // sizes.
        for (int i = 0; i < kSymbolSizes; ++i) draw_symbol(p, st, r, c, l.symbol_centre(c, i), i);
    }
    const Rect& b = l.preview_box;
    p.save();
    // The clip is inset by 1 so the trails never cover the box's border. The cross is drawn last
    // so that it lies on top.
    p.add_clip_rect({b.left + 1, b.top + 1, b.right - 1, b.bottom - 1});
    draw_trail(p, st, r, 1, kSavedTrail, b.left + m.x(24));
    draw_trail(p, st, r, 2, kExternalTrail, b.left + m.x(60));
    draw_symbol(p, st, r, 0, {b.left + m.x(31), b.top + m.y(33)}, st.working[0]);
    p.restore();
}

LResult on_paint(Window w, MessageId, WParam, LParam) {
    MapOptionsState* st = state_of(w);
    platform::Screen* screen = platform::Screen::of(w);
    if (st == nullptr || screen == nullptr) return 0;
    const LoggingFonts& f = st->app.display.view.drawing.fonts;
    // Falls back to the screen's UI font when the logging window's fonts are absent.
    const MapFonts fonts{f.normal != nullptr ? f.normal : screen->ui_font(),
                         f.bold != nullptr ? f.bold : screen->ui_font()};
    Painter p = screen->painter(w);
    p.fill_rect(w.client_rect(), platform::look::face);
    p.set_text_color(platform::colors::black);
    p.set_font(fonts.bold);
    p.draw_text({st->layout.cl + st->app.screen.x(3), 0}, "Map Display Options");
    p.set_font(fonts.normal);
    paint_frames(p, *st);
    paint_headers(p, *st, fonts);
    // paint_headers may leave the bold font selected.
    p.set_font(fonts.normal);
    paint_information(p, *st);
    paint_symbols(p, *st);
    return 0;
}

// Commands ----------------------------------------------------------------------------------------

// A modal box or a hidden window leaves the windows beneath to repaint, and the main and the
// logging window's paints take the focus: they are painted now and the focus goes where meant.
void settle_focus_on(Window main, Window target) {
    // The main window is painted at once, and only then does the target take the focus.
    main.update();
    target.focus();
}

// The main window is painted first, so that its paint does not come later over the profile.
void leave(Window w, MapOptionsState& st) {
    AppState& app = st.app;
    // The logging window is shown again before this window hides, so the update below paints it
    // too.
    if (st.from == MapOptionsFrom::LoggingWindow && !app.display.view.logging.visible())
        app.display.view.logging.show();
    w.hide();
    w.parent().update();
    repaint_logging_screen(app.display.view);
}

// The focus goes to the logging window if it is shown, otherwise to the main window.
void give_focus_back(Window w, AppState& app) {
    (app.display.view.logging.shown() ? app.display.view.logging : w.parent()).focus();
}

void accept(Window w, MapOptionsState& st) {
    AppState& app = st.app;
    // Colours need no copying here: choose_colour has already written them into the settings.
    app.settings.map_symbol_size = st.working;
    set_current_symbol(app, st.working[0]);
    save_settings(app);
    leave(w, st);
    // The indexes follow the new symbols; the map view is painted again, the profile comes back.
    redraw_map(app);
    // In the map view redraw_map has just painted everything; any other view gets its saved
    // profile image back.
    if (app.display.view.mode != ViewMode::Map) restore_profile_image(app.display.view);
    give_focus_back(w, app);
}

void cancel(Window w, MapOptionsState& st) {
    AppState& app = st.app;
    // Resetting `working` and the checks undoes the size clicks, and the current cross's size goes
    // back with them.
    st.working = app.settings.map_symbol_size;
    app.settings.map_colour = st.colour_backup;
    set_current_symbol(app, app.settings.map_symbol_size[0]);
    check_sizes(w, st);
    leave(w, st);
    restore_profile_image(app.display.view);
    give_focus_back(w, app);
}

void set_size(Window w, MapOptionsState& st, int column, int size) {
    st.working[static_cast<std::size_t>(column)] = size;
    // Only the current cross has derived state, so only column 0 takes effect before OK.
    if (column == 0) set_current_symbol(st.app, size);
    st.focus = kFocusFirstColumn + column;
    check_sizes(w, st);
    w.invalidate();
}

// Colours are edited in place: the map shows them at once, and Cancel puts the backup back.
void choose_colour(Window w, MapOptionsState& st, int column) {
    Colour& colour = st.app.settings.map_colour[static_cast<std::size_t>(column)];
    // Both the value passed in and the chosen one are masked to their low 24 bits. A dismissed
    // chooser leaves the colour as it was.
    if (auto chosen = platform::choose_colour(w, static_cast<platform::Color>(colour) & 0x00FFFFFFu)) {
        colour = static_cast<Colour>(*chosen & 0x00FFFFFFu);
    }
    w.invalidate();
    settle_focus_on(w.parent(), w);
}

LResult on_command(Window w, MessageId, WParam wparam, LParam) {
    MapOptionsState* st = state_of(w);
    // Only click notifications are handled.
    if (st == nullptr || platform::high_word(wparam) != platform::notify::clicked) return 0;
    const int control = platform::low_word(wparam);
    if (control >= id::kFirstSize && control < id::kFirstSize + 10 * kPositionKinds) {
        // For example, kFirstSize + 21 decodes to column 2, size 1; a remainder of kSymbolSizes or
        // more is ignored.
        const int column = (control - id::kFirstSize) / 10;
        const int size = (control - id::kFirstSize) % 10;
        if (size < kSymbolSizes) set_size(w, *st, column, size);
    } else if (control >= id::kFirstColour && control < id::kFirstColour + kPositionKinds) {
        choose_colour(w, *st, control - id::kFirstColour);
    } else if (control == id::kOk) {
        accept(w, *st);
    } else if (control == id::kCancel) {
        cancel(w, *st);
    }
    return 0;
}

// Keys --------------------------------------------------------------------------------------------

Window push_button_at(Window w, int focus) {
    if (focus == 0) return w.child(id::kOk);
    if (focus == kFocusCancel) return w.child(id::kCancel);
    // Focus 2 to 4 maps to colour buttons 0 to 2. Callers pass only focus below kFocusFirstColumn.
    return w.child(id::kFirstColour + focus - kFocusFirstColour);
}

void step_size(Window w, MapOptionsState& st, int step) {
    const int column = column_of_focus(st.focus);
    if (column < 0) return;
    // Wraps in both directions: with N sizes, size 0 stepped by -1 gives (0 - 1 + N) % N = N - 1.
    const int size = (st.working[static_cast<std::size_t>(column)] + step + kSymbolSizes) % kSymbolSizes;
    set_size(w, st, column, size);
    // The window itself keeps the keyboard focus, so further arrow keys reach on_key.
    w.focus();
}

void tab(Window w, MapOptionsState& st) {
    st.focus = (st.focus + 1) % kFocusStops;
    // The size columns have no control to focus, so the window takes the focus and the repaint
    // marks the column in bold.
    if (st.focus < kFocusFirstColumn) {
        push_button_at(w, st.focus).focus();
    } else {
        w.focus();
    }
    w.invalidate();
}

LResult on_key(Window w, MessageId, WParam code, LParam) {
    MapOptionsState* st = state_of(w);
    if (st == nullptr) return 0;
    switch (code) {
    case key::left:
    case key::up: step_size(w, *st, -1); break;
    case key::right:
    case key::down: step_size(w, *st, 1); break;
    case key::tab: tab(w, *st); break;
    case key::enter:
        // On a size column Enter does nothing.
        if (st->focus < kFocusFirstColumn) platform::click(push_button_at(w, st->focus));
        break;
    case key::escape:
    case key::letter('C'): platform::click(w.child(id::kCancel)); break;
    case key::letter('O'): platform::click(w.child(id::kOk)); break;
    default: break;
    }
    return 0;
}

LResult on_create(Window w, MessageId, WParam, LParam) {
    MapOptionsState* st = state_of(w);
    // Without its state the window reports failure to create.
    if (st == nullptr) return -1;
    create_controls(w, st->layout);
    return 0;
}

constexpr platform::MessageEntry kTable[] = {
    {platform::msg::create, on_create},
    {platform::msg::paint, on_paint},
    {platform::msg::command, on_command},
    {platform::msg::key_down, on_key},
};

const platform::WindowClass kClass{kMapOptionsClassName, kTable};

}  // namespace

const platform::WindowClass& map_options_window_class() { return kClass; }

Window create_map_options_window(Window main, AppState& app) {
    if (main.system() == nullptr) return {};
    // The window covers the screen's working area and owns a new MapOptionsState bound to `app`.
    return main.system()->create({&kClass, kMapOptionsTitle, main, Rect::from_size({0, 0}, app.screen.working),
                                  platform::WindowStyle::None, kMapOptionsWndId,
                                  platform::UserData::owned<MapOptionsState>(app)});
}

Window map_options_window(AppState& app) {
    // The main window is found as the logging window's parent, and the options window by its id
    // among its children.
    const Window main = app.display.view.logging.parent();
    return main.is_null() ? Window{} : main.child(kMapOptionsWndId);
}

Window open_map_options(AppState& app, MapOptionsFrom from) {
    const Window w = map_options_window(app);
    MapOptionsState* st = state_of(w);
    if (st == nullptr) return {};
    // Every opening starts from the saved settings and puts the focus on OK.
    st->working = app.settings.map_symbol_size;
    st->colour_backup = app.settings.map_colour;
    st->from = from;
    st->focus = 0;
    check_sizes(w, *st);
    w.raise();
    w.show();
    // Hidden here; leave() shows it again for this same origin.
    if (from == MapOptionsFrom::LoggingWindow) app.display.view.logging.hide();
    w.invalidate();
    settle_focus_on(w.parent(), w);
    return w;
}

}  // namespace zel

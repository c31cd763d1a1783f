/*
 * Runs the profile display-options window: per channel, whether its trace is shown, its line
 * thickness and its colour, plus a drop-down list for the builds that have one. A
 * ProfileOptionsState hung on the window holds a working copy of the channel settings; command and
 * key handlers edit that copy, and the paint handler redraws from it. OK copies it into the
 * settings, saves them and closes, while Cancel only closes. Both paths destroy the window and
 * redraw the profile. The arrow keys move a separate in-frame focus over the thickness buttons,
 * the check box and the colour button, and Tab moves over the other controls.
 */
#include "app/options/profile_options_window.h"

#include "app/run/screen_windows.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "app/app_state.h"
#include "display/logging_screen/bar_painting.h"
#include "display/profile/profile_resources.h"
#include "display/profile_options/profile_options_layout.h"
#include "display/profile_options/profile_options_texts.h"
#include "platform/ui/colour_chooser.h"
#include "platform/ui/controls/control_look.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/dialogs/message_box.h"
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
namespace id = profile_options_id;
namespace key = platform::key;

// The in-frame focus: the five thickness buttons, then the check box and the colour button.
constexpr int kInFrameShowBox = 5;
constexpr int kInFrameColour = 6;
// The in-frame ring has seven stops: indices 0 to 4 are the thickness buttons, 5 is the check box
// and 6 is the colour button.
constexpr int kInFrameStops = 7;

// Posted when the drop-down list has closed, to settle after it once its own loop has ended.
constexpr MessageId kListClosed = platform::msg::user + 1;

// Built once per opening from the settings. The three channel arrays are copies, so edits stay
// here until accept() writes them back. The stored options channel is clamped into the build's
// rows: with 6 rows, a stored 9 selects row 5.
struct ProfileOptionsState {
    explicit ProfileOptionsState(AppState& app_state)
        : app(app_state),
          layout(profile_options_layout(app_state.screen, app_state.build.type)),
          rows(options_channel_rows(app_state.build.type)),
          shown(app_state.settings.channel_shown),
          thickness(app_state.settings.channel_thickness),
          colour(app_state.settings.channel_colour),
          selected(std::clamp(app_state.display.view.drawing.options_channel, 0, rows - 1)) {}

    AppState& app;
    ProfileOptionsLayout layout;
    int rows;
    // Indexed by channel. Entries past rows keep the values copied from the settings, because no
    // control reaches them.
    std::array<int, 8> shown;
    std::array<int, 8> thickness;
    std::array<Colour, 8> colour;
    int selected;
    // Which in-frame stop the arrow keys continue from. Clicking a thickness button also sets it.
    int in_frame = 0;

    // The selected channel as an index into the three arrays.
    std::size_t channel() const { return static_cast<std::size_t>(selected); }
};

// The window's state, or null when it has none; every handler returns early on null.
ProfileOptionsState* state_of(Window w) { return w.data<ProfileOptionsState>(); }

// The channels OK writes back: the build's rows, never fewer than the four of the common layout.
int committed_channels(InstrumentType type) { return std::max(4, options_channel_rows(type)); }

// Keeps only the low three bytes. A Colour with anything in its top byte still gives the same RGB,
// for example 0x01FF0000 becomes 0x00FF0000.
platform::Color colour_of(Colour c) { return static_cast<platform::Color>(c) & 0x00FFFFFFu; }

// Controls ----------------------------------------------------------------------------------------

void create_controls(Window w, const ProfileOptionsState& st) {
    const ProfileOptionsLayout& l = st.layout;
    const InstrumentType type = st.app.build.type;
    const Orientation orientation = l.orientation;
    const auto add = [w](ControlKind kind, int control, std::string text, Rect r, ControlStyle style) {
        return platform::create_control(w, ControlSpec{kind, control, std::move(text), r, style});
    };

    const OptionsCombo combo = options_combo(type);
    // The list is always created, and only hidden when the build has none. w.child(kCombo)
    // therefore always exists, and the Tab and 'A' paths check that it is visible rather than that
    // it exists.
    Window list = add(ControlKind::ComboBox, id::kCombo, "", l.combo,
                      combo == OptionsCombo::None ? ControlStyle::Hidden : ControlStyle::None);
    for (std::string_view entry : combo_entries(type, orientation)) platform::combo_add(list, entry);
    if (combo == OptionsCombo::Amplitude) platform::set_selection(list, st.app.settings.profile_amplitude);
    if (combo == OptionsCombo::GridLines) platform::set_selection(list, st.app.display.view.drawing.candidate_group);

    const std::vector<std::string> labels = channel_button_labels(type, orientation);
    // Group on the first button of a run starts that radio group. The check box's Group then
    // closes the thickness group, so the channel and thickness buttons are checked independently.
    for (int i = 0; i < st.rows; ++i) {
        add(ControlKind::RadioButton, id::kFirstChannel + i, labels[static_cast<std::size_t>(i)], l.channel_button(i),
            i == 0 ? ControlStyle::Group : ControlStyle::None);
    }
    for (int n = 0; n < 5; ++n) {
        add(ControlKind::RadioButton, id::kFirstThickness + n, "&" + std::to_string(n + 1), l.thickness_button(n),
            n == 0 ? ControlStyle::Group : ControlStyle::None);
    }
    add(ControlKind::CheckBox, id::kShowProfile, "Show &Profile", l.show_box, ControlStyle::Group);
    add(ControlKind::PushButton, id::kSelectColour, "&Select Color", l.colour_button, ControlStyle::None);
    const std::array<const char*, 3> push{"&OK", "&Cancel", "&Help"};
    // The three push buttons take consecutive ids from kOk: 332, 333 and 334, which are OK, Cancel
    // and Help.
    for (int i = 0; i < 3; ++i) {
        add(ControlKind::PushButton, id::kOk + i, push[static_cast<std::size_t>(i)], l.push_button(i),
            ControlStyle::None);
    }
}

// The channel buttons, the check box and the thickness buttons as the working copy has them.
void show_selection(Window w, const ProfileOptionsState& st) {
    using platform::Check;
    for (int i = 0; i < st.rows; ++i) {
        platform::set_check(w.child(id::kFirstChannel + i), i == st.selected ? Check::Checked : Check::Clear);
    }
    platform::set_check(w.child(id::kShowProfile), st.shown[st.channel()] != 0 ? Check::Checked : Check::Clear);
    // Thickness n+1 checks button n. A stored thickness outside 1..5 leaves no thickness button
    // checked.
    for (int n = 0; n < 5; ++n) {
        platform::set_check(w.child(id::kFirstThickness + n),
                            st.thickness[st.channel()] == n + 1 ? Check::Checked : Check::Clear);
    }
}

// Painting ----------------------------------------------------------------------------------------

struct OptionsFonts {
    const platform::Font* normal;
    const platform::Font* bold;
    const platform::Font* header;
};

// Drawn in paint_texts and also measured in paint_frames, so the frame's top edge stops past it.
constexpr std::string_view kTitle = "Profile Display Options";

// The column header in the normal font, or in the largest smaller size of it that keeps the
// header clear of the channel-settings frame: with our fonts the portrait header would run
// under that frame.
const platform::Font* header_font(const ProfileOptionsState& st, platform::Screen& screen,
                                  const platform::Font* normal) {
    const ProfileOptionsLayout& l = st.layout;
    const std::string_view header = channel_column_header(st.app.build.type, l.orientation);
    // The room is the left column's width less two x units of margin.
    const int room = l.xr - l.xl - st.app.screen.x(2);
    if (normal == nullptr || normal->text_width(header) <= room) return normal;
    constexpr int kSmallest = 8;
    // Tries each height below the normal font's, down to 8, at weight 400. With a 12-high font it
    // tries 11, 10, 9 and 8, and if none fits it keeps the normal font.
    for (int height = normal->metrics().height - 1; height >= kSmallest; --height) {
        const platform::Font* smaller = screen.font({platform::kDefaultUiFont.family, height, 400});
        if (smaller != nullptr && smaller->text_width(header) <= room) return smaller;
    }
    return normal;
}

OptionsFonts fonts_for(const ProfileOptionsState& st, platform::Screen& screen) {
    const LoggingFonts& f = st.app.display.view.drawing.fonts;
    const platform::Font* fallback = screen.ui_font();
    // Each missing logging font falls back to the screen's UI font.
    const platform::Font* normal = f.normal != nullptr ? f.normal : fallback;
    return {normal, f.bold != nullptr ? f.bold : fallback, header_font(st, screen, normal)};
}

void paint_texts(Painter& p, const ProfileOptionsState& st, const OptionsFonts& fonts) {
    const ProfileOptionsLayout& l = st.layout;
    const InstrumentType type = st.app.build.type;
    const ScreenMeasurements& m = st.app.screen;
    p.set_text_color(platform::colors::black);

    p.set_font(fonts.header);
    p.draw_text({l.xl, l.header_y}, channel_column_header(type, l.orientation));
    p.set_font(fonts.normal);
    if (std::string_view label = combo_label(type); !label.empty()) p.draw_text({l.xl, l.yt + m.y(1)}, label);

    p.set_font(fonts.bold);
    const std::string name = channel_long_name(type, l.orientation, st.selected);
    // Centres the channel's long name in a 100-x-unit span starting at the right frame.
    p.draw_text({l.xr + (m.x(100) - p.measure_text(name).width) / 2, l.yt + m.y(4)}, name);
    for (int i = 0; i < st.rows; ++i) {
        // A "Y" beside each shown row; a blank marks a hidden one.
        p.draw_text({l.shown_mark_x, l.mark_tops[static_cast<std::size_t>(i)]},
                    st.shown[static_cast<std::size_t>(i)] != 0 ? "Y" : " ");
    }
    p.draw_text({l.xl, l.title_y}, kTitle);
}

// The top edge comes back from the right side no further than past the title, whose bold text is
// wider in our fonts than the return leaves room for.
void paint_frames(Painter& p, const ProfileOptionsState& st, const OptionsFonts& fonts) {
    const ProfileOptionsLayout& l = st.layout;
    p.set_font(fonts.bold);
    // The title's right end plus one circle's width and two pixels. It is measured in bold because
    // paint_texts draws the title in bold.
    const int past_title = l.xl + p.measure_text(kTitle).width + 2 * l.circle_radius + 2;
    // The return is kept at least at its layout length, stretched to clear the title, and never
    // past the right side. With right 300 and return 40: past_title 200 gives 260, past_title 280
    // gives 280, and past_title 350 gives 300.
    const int top_end = std::max(l.outer_right - l.outer_top_return, std::min(past_title, l.outer_right));
    p.set_pen(kSharedResources.dark_grey);
    const std::array<Point, 5> outer{Point{l.outer_left, l.outer_top}, Point{l.outer_left, l.outer_bottom},
                                     Point{l.outer_right, l.outer_bottom}, Point{l.outer_right, l.outer_top},
                                     Point{top_end, l.outer_top}};
    p.draw_polyline(outer);
    p.set_brush(kSharedResources.white_brush);
    // White-filled circles cap both open ends of the polyline: its start at the top left and its
    // end on the top edge.
    for (Point end : {outer.front(), outer.back()}) {
        const int r = l.circle_radius;
        p.draw_ellipse({end.x - r, end.y - r, end.x + r + 1, end.y + r + 1});
    }
    // The null brush leaves the right frame as an outline over the samples' background.
    p.set_brush(platform::Brush::null());
    p.draw_rect({l.xr, l.yt, l.right_frame_right, l.right_frame_bottom});
}

void paint_samples(Painter& p, const ProfileOptionsState& st) {
    const ProfileOptionsLayout& l = st.layout;
    for (int i = 0; i < st.rows; ++i) {
        const auto c = static_cast<std::size_t>(i);
        // Each channel's sample line sits at the middle of its row, in its working colour, with a
        // pen as wide as its working thickness.
        const int y = l.row_tops[c] + l.control_height / 2;
        p.set_pen(platform::Pen::solid(colour_of(st.colour[c]), st.thickness[c]));
        p.draw_line({l.sample_left, y}, {l.sample_right, y});
    }
    for (int n = 0; n < 5; ++n) {
        const int y = l.thickness_sample_y(n);
        // Fixed black samples of widths 1 to 5, one beside each thickness button.
        p.set_pen(platform::Pen::solid(platform::colors::black, n + 1));
        p.draw_line({l.thickness_sample_left(), y}, {l.right_frame_right - l.sample_gap, y});
    }
}

LResult on_paint(Window w, MessageId, WParam, LParam) {
    ProfileOptionsState* st = state_of(w);
    platform::Screen* screen = platform::Screen::of(w);
    if (st == nullptr || screen == nullptr) return 0;
    Painter p = screen->painter(w);
    // The face colour first, then texts, frames and samples, so each later layer draws over the
    // earlier ones.
    p.fill_rect(w.client_rect(), platform::look::face);
    const OptionsFonts fonts = fonts_for(*st, *screen);
    paint_texts(p, *st, fonts);
    paint_frames(p, *st, fonts);
    paint_samples(p, *st);
    return 0;
}

// Commands ----------------------------------------------------------------------------------------

// The profile drawn again after the window closed: with the committed settings, or after a
// Cancel with the unchanged ones, since the window covered it meanwhile.
void close_and_redraw(Window w, AppState& app) {
    // The parent is read before destroy(), because w cannot be used once it is gone.
    Window main = w.parent();
    w.destroy();
    // The main window's paint would otherwise come later and cover the redrawn traces; it also
    // takes the focus, which is given away below.
    main.update();
    repaint_logging_screen(app.display.view);
    mark_bars_not_drawn(app.display);
    // The map view gets its saved profile image back; any other view has its profile rebuilt from
    // the current settings.
    if (app.display.view.mode == ViewMode::Map) {
        restore_profile_image(app.display.view);
    } else {
        rebuild_profile(app);
    }
    // The logging window takes the focus when shown; otherwise the main window takes it back.
    if (app.display.view.logging.shown()) {
        app.display.view.logging.focus();
    } else {
        main.focus();
    }
}

void accept(Window w, ProfileOptionsState& st) {
    AppState& app = st.app;
    // The grid-lines choice is drawn only from OK. The list only sets the candidate, so Cancel
    // leaves the drawn group as it was.
    if (options_combo(app.build.type) == OptionsCombo::GridLines) {
        app.display.view.drawing.shown_group = app.display.view.drawing.candidate_group;
    }
    // At least four channels are written back. With 2 rows, entries 2 and 3 go back exactly as
    // they were copied in.
    const auto count = static_cast<std::size_t>(committed_channels(app.build.type));
    std::copy_n(st.shown.begin(), count, app.settings.channel_shown.begin());
    std::copy_n(st.thickness.begin(), count, app.settings.channel_thickness.begin());
    std::copy_n(st.colour.begin(), count, app.settings.channel_colour.begin());
    if (!app.build.below_zero()) {
        // Only the drawn flags follow the new shown flags: the run's readings per station and the
        // group just chosen stay.
        const Settings& s = app.settings;
        // Only the drawn flags are recomputed from the newly committed shown flags.
        app.em.drawn.drawn =
            drawn_channels(app.build.type, s.survey_mode, s.channel_shown, s.em_mode, s.dipole_mode).drawn;
    }
    // Saved before closing, because close_and_redraw destroys the window and nothing of st is used
    // after it.
    save_settings(app);
    close_and_redraw(w, app);
}

void select_channel(Window w, ProfileOptionsState& st, int channel) {
    st.selected = channel;
    // Also stored in the display state, so the next opening starts on this channel through the
    // constructor's clamp.
    st.app.display.view.drawing.options_channel = channel;
    show_selection(w, st);
    w.invalidate();
}

void set_thickness(Window w, ProfileOptionsState& st, int thickness) {
    // Only the selected channel's thickness changes; the other channels keep theirs.
    st.thickness[st.channel()] = thickness;
    show_selection(w, st);
    w.invalidate();
}

// A modal box over the window leaves the windows beneath it to repaint, and the main window's
// paint takes the focus: they are painted now and the focus comes back here.
void settle_after_modal(Window w) {
    w.parent().update();
    w.focus();
}

void choose_colour(Window w, ProfileOptionsState& st) {
    // A dismissed chooser gives no value and the colour stays. The window is still repainted and
    // settled, since the box covered it.
    if (auto chosen = platform::choose_colour(w, colour_of(st.colour[st.channel()]))) {
        st.colour[st.channel()] = static_cast<Colour>(*chosen & 0x00FFFFFFu);
    }
    w.invalidate();
    settle_after_modal(w);
}

// The list's choice is kept at once, outside the working copy: Cancel does not take it back.
void store_combo(Window w, ProfileOptionsState& st) {
    const int chosen = platform::selection(w.child(id::kCombo));
    // A negative selection means nothing chosen and stores nothing.
    if (chosen < 0) return;
    switch (options_combo(st.app.build.type)) {
    case OptionsCombo::Amplitude: st.app.settings.profile_amplitude = chosen; break;
    case OptionsCombo::GridLines: st.app.display.view.drawing.candidate_group = chosen; break;
    case OptionsCombo::None: break;
    }
}

LResult on_command(Window w, MessageId, WParam wparam, LParam) {
    ProfileOptionsState* st = state_of(w);
    if (st == nullptr) return 0;
    // The control id is in the low word and the notification code in the high word.
    const int control = platform::low_word(wparam);
    const std::uint16_t code = platform::high_word(wparam);
    if (control == id::kCombo) {
        // Both a closed list and a changed selection store the choice, so it is kept however the
        // list was left.
        if (code == platform::notify::close_up || code == platform::notify::selection_change) store_combo(w, *st);
        // The list swallows letters: once it has closed the window takes the keys back.
        if (code == platform::notify::close_up) {
            w.focus();
            // Posted rather than settled here, so settle_after_modal runs after the list's own
            // loop has ended.
            w.post(kListClosed);
        }
        return 0;
    }
    // Past the list, only clicks matter.
    if (code != platform::notify::clicked) return 0;
    if (control >= id::kFirstChannel && control < id::kFirstChannel + st->rows) {
        select_channel(w, *st, control - id::kFirstChannel);
    } else if (control >= id::kFirstThickness && control < id::kFirstThickness + 5) {
        // A clicked thickness button becomes the in-frame stop, so the arrows go on from it.
        st->in_frame = control - id::kFirstThickness;
        set_thickness(w, *st, st->in_frame + 1);
    } else if (control == id::kShowProfile) {
        // Toggles between 0 and 1; any nonzero value counts as shown and turns into 0.
        st->shown[st->channel()] = st->shown[st->channel()] != 0 ? 0 : 1;
        show_selection(w, *st);
        w.invalidate();
    } else if (control == id::kSelectColour) {
        choose_colour(w, *st);
    } else if (control == id::kOk) {
        accept(w, *st);
    } else if (control == id::kCancel) {
        close_and_redraw(w, st->app);
    } else if (control == id::kHelp) {
        platform::message_box(w, options_help_text(st->app.build.type, st->layout.orientation), kOptionsHelpCaption);
        // The help box is modal like the colour chooser, so the same settling follows.
        settle_after_modal(w);
    }
    return 0;
}

// Keys --------------------------------------------------------------------------------------------

Window in_frame_control(Window w, int index) {
    if (index == kInFrameShowBox) return w.child(id::kShowProfile);
    if (index == kInFrameColour) return w.child(id::kSelectColour);
    // Indices 0 to 4 are thickness buttons 320 to 324.
    return w.child(id::kFirstThickness + index);
}

void move_in_frame(Window w, ProfileOptionsState& st, int step) {
    // Wraps both ways: from 0 with step -1, (0 - 1 + 7) % 7 = 6 gives the colour button, and from
    // 6 with +1, 7 % 7 gives 0.
    st.in_frame = (st.in_frame + step + kInFrameStops) % kInFrameStops;
    // Landing on a thickness button also applies that thickness; the check box and the colour
    // button only take the focus.
    if (st.in_frame < kInFrameShowBox) set_thickness(w, st, st.in_frame + 1);
    in_frame_control(w, st.in_frame).focus();
}

// The Tab stops in order: the list where it is shown, each channel button, OK, Cancel, Help.
std::vector<Window> tab_stops(Window w, const ProfileOptionsState& st) {
    std::vector<Window> stops;
    // A hidden list is skipped so that Tab never lands on it.
    if (Window list = w.child(id::kCombo); list.visible()) stops.push_back(list);
    for (int i = 0; i < st.rows; ++i) stops.push_back(w.child(id::kFirstChannel + i));
    for (int control : {id::kOk, id::kCancel, id::kHelp}) stops.push_back(w.child(control));
    return stops;
}

void tab(Window w, ProfileOptionsState& st) {
    const std::vector<Window> stops = tab_stops(w, st);
    const Window focus = w.system()->focus();
    auto at = std::find(stops.begin(), stops.end(), focus);
    // From the window itself or a control in the frame, Tab goes on from the selected channel.
    if (at == stops.end()) at = std::find(stops.begin(), stops.end(), w.child(id::kFirstChannel + st.selected));
    // Steps to the stop after the current one and wraps from Help back to the first stop. If
    // neither the focus nor the selected channel is among the stops, Tab starts at index 0.
    const std::size_t next = at == stops.end() ? 0 : static_cast<std::size_t>(at - stops.begin() + 1) % stops.size();
    const Window target = stops[next];
    target.focus();
    const int control = target.control_id();
    // Landing on a channel button selects that channel, as clicking it would.
    if (control >= id::kFirstChannel && control < id::kFirstChannel + st.rows) {
        select_channel(w, st, control - id::kFirstChannel);
    }
}

// Enter presses the focused push button or opens the focused list; on a channel button or the
// window itself it acts on the control that has the in-frame focus.
void enter(Window w, ProfileOptionsState& st) {
    const Window focus = w.system()->focus();
    // The window itself, or an id below kFirstChannel + rows, that is, a channel button, acts on
    // the in-frame control. With 4 rows, a focused 312 clicks the in-frame control, while OK at
    // 332 or the check box at 331 is clicked itself.
    if (focus.parent() != w || focus.control_id() < id::kFirstChannel + st.rows) {
        platform::click(in_frame_control(w, st.in_frame));
        return;
    }
    if (focus.control_id() == id::kCombo) {
        // The list is opened rather than clicked.
        platform::show_dropdown(focus);
        return;
    }
    platform::click(focus);
}

LResult on_key(Window w, MessageId, WParam code, LParam) {
    ProfileOptionsState* st = state_of(w);
    if (st == nullptr) return 0;
    // Up and left step back through the in-frame ring; down and right step forward.
    switch (code) {
    case key::up:
    case key::left: move_in_frame(w, *st, -1); return 0;
    case key::down:
    case key::right: move_in_frame(w, *st, 1); return 0;
    case key::tab: tab(w, *st); return 0;
    case key::enter: enter(w, *st); return 0;
    default: break;
    }
    if (code >= key::digit(1) && code <= key::digit(5)) {
        // Digits go through the button click: '3' clicks 322, which on_command turns into in-frame
        // stop 2 and thickness 3.
        platform::click(w.child(id::kFirstThickness + static_cast<int>(code - key::digit(1))));
        return 0;
    }
    switch (code) {
    case key::letter('O'): platform::click(w.child(id::kOk)); break;
    // Escape acts as Cancel.
    case key::escape:
    case key::letter('C'): platform::click(w.child(id::kCancel)); break;
    case key::letter('H'): platform::click(w.child(id::kHelp)); break;
    case key::letter('S'): platform::click(w.child(id::kSelectColour)); break;
    case key::letter('P'): platform::click(w.child(id::kShowProfile)); break;
    case key::letter('A'):
        if (Window list = w.child(id::kCombo); list.visible()) platform::show_dropdown(list);
        break;
    default: break;
    }
    return 0;
}

LResult on_list_closed(Window w, MessageId, WParam, LParam) {
    settle_after_modal(w);
    return 0;
}

LResult on_create(Window w, MessageId, WParam, LParam) {
    ProfileOptionsState* st = state_of(w);
    if (st == nullptr) return -1;
    // The controls are created before show_selection, which finds them by id to set their checks.
    create_controls(w, *st);
    show_selection(w, *st);
    return 0;
}

// Routes each message to its handler; kListClosed is the private message posted when the list
// closes.
constexpr platform::MessageEntry kTable[] = {
    {platform::msg::create, on_create},
    {platform::msg::paint, on_paint},
    {platform::msg::command, on_command},
    {platform::msg::key_down, on_key},
    {kListClosed, on_list_closed},
};

const platform::WindowClass kClass{kProfileOptionsClassName, kTable};

}  // namespace

const platform::WindowClass& profile_options_window_class() { return kClass; }

Window open_profile_options(AppState& app) {
    // The main window is found as the logging window's parent; without it nothing is opened.
    const Window main = app.display.view.logging.parent();
    if (main.is_null()) return {};
    // A second opening while one is up would edit a second working copy of the same settings.
    if (Window open = main.system()->find(kProfileOptionsClassName); !open.is_null()) {
        open.focus();
        return open;
    }
    // Created full working size and visible as a child of main, with a fresh state built from app.
    const Window w = main.system()->create({&kClass, kProfileOptionsTitle, main,
                                            Rect::from_size({0, 0}, app.screen.working), platform::WindowStyle::Visible,
                                            0, platform::UserData::owned<ProfileOptionsState>(app)});
    // Paints main beneath the new window and then gives the new window the focus, since main's
    // paint would take it.
    if (!w.is_null()) settle_after_modal(w);
    return w;
}

}  // namespace zel

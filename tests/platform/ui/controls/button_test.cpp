/*
 * Tests the button controls on the fixture's screen: mnemonic parsing, push-button clicks by tap
 * and by space, the pushed, disabled and default-button looks, check box toggling, radio groups,
 * group boxes letting taps through, and clipping of long text. Controls are made with
 * create_control on the host window. Each pump processes queued events and repaints, and
 * take_commands returns the id and notify-code pairs the host received since it was last called.
 * Looks are checked by reading framebuffer pixels against the look colours.
 */
#include "screen_fixture.h"

#include <set>

namespace zel::platform::testing {
namespace {

using Commands = std::vector<Command>;

// '&' marks the next character and '&&' stands for a literal '&'. mark is the index in the shown
// text, or npos when nothing is marked, and the key is the character uppercased, or 0. In '&&&Yes'
// the pair gives '&' at index 0, so the mark lands on 'Y' at index 1; a trailing '&' with nothing
// after it stays as text.
TEST(Mnemonic, AmpersandMarksTheUnderlinedCharacter) {
    struct Case {
        const char* text;
        const char* shown;
        std::size_t mark;
        char key;
    };
    const Case cases[] = {
        {"&Logging", "Logging", 0, 'L'},
        {"E&xit", "Exit", 1, 'X'},
        {"Map&Scale", "MapScale", 3, 'S'},
        {"a&&b", "a&b", std::string::npos, 0},
        {"&&&Yes", "&Yes", 1, 'Y'},
        {"trailing&", "trailing&", std::string::npos, 0},
        {"&1 High", "1 High", 0, '1'},
        {"", "", std::string::npos, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MnemonicText m = parse_mnemonic(c.text);
        EXPECT_EQ(m.text, c.shown);
        EXPECT_EQ(m.mark, c.mark);
        EXPECT_EQ(mnemonic_key(c.text), c.key);
    }
}

// A click is reported only when the pointer is released still over the button. Space clicks the
// button, which the tap gave focus, while a letter, even the button's own mnemonic, goes on to the
// parent's key log.
TEST_F(ScreenTest, PushButtonClicksOnReleaseOverItOnlyAndOnSpace) {
    Window ok = create_control(host, {ControlKind::PushButton, 418, "&Logging", {100, 50, 200, 76}});
    pump();
    tap(ok);
    pump();
    EXPECT_EQ(take_commands(), (Commands{{418, notify::clicked}}));
    EXPECT_TRUE(ok.has_focus());

    // Pressed, then slid off: taken back.
    display.inject(DisplayEvent::pointer(DisplayEventKind::PointerDown, {150, 60}));
    pump();
    EXPECT_EQ(button_state(ok), ButtonState::Pushed);
    display.inject(DisplayEvent::pointer(DisplayEventKind::PointerUp, {10, 10}));
    pump();
    EXPECT_EQ(button_state(ok), ButtonState::Released);
    EXPECT_TRUE(take_commands().empty());

    press(key::space);
    press(key::letter('L'));  // not the button's: its parent hears it
    pump();
    EXPECT_EQ(take_commands(), (Commands{{418, notify::clicked}}));
    EXPECT_EQ(log.keys, (std::vector<KeyCode>{key::letter('L')}));

    // A disabled button takes taps without sending any notification.
    ok.disable();
    tap(ok);
    pump();
    EXPECT_TRUE(take_commands().empty());
}

// The system marks its selected main button pushed; the look must show it.
TEST_F(ScreenTest, PushedAndDisabledLooks) {
    Window button = create_control(host, {ControlKind::PushButton, 1, "Go", {10, 10, 90, 36}});
    pump();
    // (14,13) is just inside the frame, on the face; when the button is pushed this pixel turns to
    // the text colour, which is how the pushed state shows.
    Point face{14, 13};
    EXPECT_EQ(at(face), look::face);
    set_button_state(button, ButtonState::Pushed);
    pump();
    EXPECT_EQ(at(face), look::text);
    set_button_state(button, ButtonState::Released);
    pump();
    EXPECT_EQ(at(face), look::face);

    // Collects every colour drawn inside the button's frame, so the label's colour is found
    // wherever the text falls.
    auto inks = [&] {
        std::set<Color> seen;
        for (int y = 12; y < 34; ++y)
            for (int x = 13; x < 87; ++x) seen.insert(at({x, y}));
        return seen;
    };
    EXPECT_TRUE(inks().contains(look::text));
    button.disable();
    pump();
    EXPECT_FALSE(inks().contains(look::text));
    EXPECT_TRUE(inks().contains(look::grey_text));
}

// A window that moves the default-button mark between its buttons: the style and the heavier
// frame follow it.
TEST_F(ScreenTest, TheDefaultMarkMovesTheHeavierFrame) {
    Window button = create_control(host, {ControlKind::PushButton, 1, "Go", {10, 10, 90, 36}});
    pump();
    // (11,20) is one pixel in from the left edge at x = 10. It shows the face colour with a single
    // frame and the frame colour once the default mark thickens the frame.
    const Point inner_frame{11, 20};  // the second column of the frame
    EXPECT_EQ(at(inner_frame), look::face);
    // Setting the mark also sets the DefaultButton style, so either one tells which button is the
    // default.
    set_default_mark(button, DefaultMark::On);
    pump();
    EXPECT_TRUE(has(control_style(button), ControlStyle::DefaultButton));
    EXPECT_EQ(at(inner_frame), look::frame);
    set_default_mark(button, DefaultMark::Off);
    pump();
    EXPECT_FALSE(has(control_style(button), ControlStyle::DefaultButton));
    EXPECT_EQ(at(inner_frame), look::face);
}

// Group starts a new radio group that runs until the next control with Group, so West and East
// form one group and One Way another. Checking East clears West but leaves One Way; set_check
// sends no command, as only the two taps appear.
TEST_F(ScreenTest, CheckBoxTogglesAndRadioButtonsStayWithinTheirGroup) {
    Window check = create_control(host, {ControlKind::CheckBox, 10, "Audio", {10, 10, 100, 24}});
    Window a = create_control(host, {ControlKind::RadioButton, 20, "West", {10, 30, 100, 44}, ControlStyle::Group});
    Window b = create_control(host, {ControlKind::RadioButton, 21, "East", {10, 50, 100, 64}});
    Window c = create_control(host, {ControlKind::RadioButton, 30, "One Way", {10, 70, 100, 84}, ControlStyle::Group});
    pump();

    tap(check);
    pump();
    EXPECT_EQ(check_of(check), Check::Checked);
    tap(check);
    pump();
    EXPECT_EQ(check_of(check), Check::Clear);
    EXPECT_EQ(take_commands(), (Commands{{10, notify::clicked}, {10, notify::clicked}}));

    set_check(c, Check::Checked);
    tap(a);
    pump();
    EXPECT_EQ(check_of(a), Check::Checked);
    tap(b);
    pump();
    EXPECT_EQ(check_of(a), Check::Clear);
    EXPECT_EQ(check_of(b), Check::Checked);
    EXPECT_EQ(check_of(c), Check::Checked);  // another group
    EXPECT_EQ(take_commands(), (Commands{{20, notify::clicked}, {21, notify::clicked}}));
}

// A group box lies over the controls it frames; taps go through it.
TEST_F(ScreenTest, GroupBoxLetsTapsThroughToTheControlsItFrames) {
    // The group box is created after the button and lies over it, yet the tap at the button's
    // centre still reaches the button, and the box's painting leaves the button's frame alone.
    Window inner = create_control(host, {ControlKind::PushButton, 5, "In", {20, 30, 80, 50}});
    create_control(host, {ControlKind::GroupBox, 6, "Output", {10, 10, 120, 70}});
    pump();
    tap(inner);
    pump();
    EXPECT_EQ(take_commands(), (Commands{{5, notify::clicked}}));
    EXPECT_EQ(at({20, 40}), look::frame);   // the button's frame: the box did not paint over it
    EXPECT_EQ(at({10, 40}), look::shadow);  // the box's own frame
    // The host is a plain window, not a control, so its kind is None.
    EXPECT_EQ(control_kind(inner), ControlKind::PushButton);
    EXPECT_EQ(control_kind(host), ControlKind::None);
}

// A text longer than its control is cut at the control's edge, whatever the kind.
TEST_F(ScreenTest, LongTextIsClippedToTheControl) {
    // Each kind is drawn after the framebuffer is filled with a marker colour, and every pixel
    // outside the control's screen rect must still hold that colour afterwards.
    const std::string long_text = "Reset to Default Settings and much more text";
    const ControlKind kinds[] = {ControlKind::PushButton, ControlKind::Static, ControlKind::Edit,
                                 ControlKind::CheckBox, ControlKind::ComboBox};
    const Rect rect{40, 100, 100, 120};
    for (ControlKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        Window w = create_control(host, {kind, 7, long_text, rect});
        // A combo box shows its selected item rather than its window text, so the text is added as
        // item 0 and selected.
        if (kind == ControlKind::ComboBox) {
            add_string(w, long_text);
            set_selection(w, 0);
        }
        pump();
        // Filling the framebuffer, then invalidating and updating only this control, means any
        // changed pixel came from it.
        screen->framebuffer().fill(rgb(1, 2, 3));
        w.invalidate();
        w.update();
        Rect drawn = w.screen_rect();
        // The four strips above, below, left and right of the control together cover the rest of
        // the 240x320 screen.
        EXPECT_EQ(count_not({0, 0, 240, drawn.top}, rgb(1, 2, 3)), 0);
        EXPECT_EQ(count_not({0, drawn.bottom, 240, 320}, rgb(1, 2, 3)), 0);
        EXPECT_EQ(count_not({0, drawn.top, drawn.left, drawn.bottom}, rgb(1, 2, 3)), 0);
        EXPECT_EQ(count_not({drawn.right, drawn.top, 240, drawn.bottom}, rgb(1, 2, 3)), 0);
        // The text runs on through the control's middle: it is cut at the edge, not left out.
        int ink = 0;
        // Columns 25 to 37 from the left edge lie inside the 60-pixel-wide control, where the
        // label must still show ink in the plain or highlighted text colour.
        for (int y = drawn.top; y < drawn.bottom; ++y)
            for (int x = drawn.left + 25; x < drawn.left + 38; ++x)
                ink += at({x, y}) == look::text || at({x, y}) == look::highlight_text ? 1 : 0;
        EXPECT_GT(ink, 0);
        // Destroyed so the next kind is drawn alone at the same rect.
        w.destroy();
    }
}

}  // namespace
}  // namespace zel::platform::testing

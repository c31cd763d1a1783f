#include <gtest/gtest.h>

#include <filesystem>

#include "app/options/profile_options_window.h"
#include "display/logging_screen/logging_view.h"
#include "display/profile_options/profile_options_layout.h"
#include "display/profile_options/profile_options_texts.h"
#include "platform/ui/colour_chooser.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/keys.h"
#include "tests/app/run/logging_screen_fixture.h"
#include "tests/support/golden.h"

namespace zel {
namespace {

using namespace platform;
using test::LoggingScreen;
namespace id = profile_options_id;

constexpr Color kBlue = rgb(0, 0, 255);
constexpr Color kGreen = rgb(0, 255, 0);

// A GRAD601 run with two sensors logging into a data file: sensor 1 (blue) at 1000, sensor 2
// (green) at 500, so the rebuilt profile shows two level traces.
class ProfileOptions : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(s.started, std::nullopt);
        app().settings.sensors = 2;
        ASSERT_TRUE(app().data_file.open_for_append(s.root.path() / "LINE.601"));
        app().run_status = {RunState::Logging, true};
        for (int i = 0; i < 12; ++i) s.reading("$PBAR,1000,500");
    }

    AppState& app() { return s.app(); }
    Window options() { return s.program.program->ui().find(kProfileOptionsClassName, kProfileOptionsTitle); }
    void open() {
        ASSERT_FALSE(open_profile_options(app()).is_null());
        s.program.pump();
    }
    void press(KeyCode code) {
        s.program.press(code);
        s.program.pump();
    }
    void tap(Window w) {
        const Rect r = w.screen_rect();
        const Point at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        s.program.display().inject(DisplayEvent::pointer(DisplayEventKind::PointerDown, at));
        s.program.display().inject(DisplayEvent::pointer(DisplayEventKind::PointerUp, at));
        s.program.pump();
    }

    int row_of(float value) {
        return static_cast<int>((app().settings.profile_max - value) * app().derived.group1.profile_factor);
    }
    Color at(int x, int y) { return s.pixel(app().display.view.profile, {x, y}); }
    // Pixels of colour c in a profile column: a level trace's thickness.
    int count_in_column(int x, Color c) {
        int n = 0;
        for (int y = 0; y < app().display.view.profile.client_rect().height(); ++y) n += at(x, y) == c ? 1 : 0;
        return n;
    }
    Settings saved() {
        Settings loaded = default_settings(app().build);
        EXPECT_EQ(app().settings_file->load(loaded), LoadOutcome::Loaded);
        return loaded;
    }

    LoggingScreen s{{240, 320}};
    const int X = app().display.layout.sample_x;
};

TEST_F(ProfileOptions, OpensWithTwoSensorRowsAndNoListForTheGrad601) {
    open();
    const Window w = options();
    ASSERT_FALSE(w.is_null());
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(w.rect(), Rect::from_size({0, 0}, app().screen.working));
    EXPECT_EQ(w.child(id::kFirstChannel).text(), " G1");
    EXPECT_EQ(w.child(id::kFirstChannel + 1).text(), " G2");
    EXPECT_TRUE(w.child(id::kFirstChannel + 2).is_null());
    EXPECT_FALSE(w.child(id::kCombo).visible());
    // Channel 1 selected: its shown flag and its thickness 2 are checked.
    EXPECT_EQ(check_of(w.child(id::kFirstChannel)), Check::Checked);
    EXPECT_EQ(check_of(w.child(id::kShowProfile)), Check::Checked);
    EXPECT_EQ(check_of(w.child(id::kFirstThickness + 1)), Check::Checked);
}

TEST_F(ProfileOptions, PortraitPictureOfTheGrad601) {
    open();
    EXPECT_TRUE(test::matches_golden(s.screen(), std::string(ZEL_SOURCE_DIR) +
                                                     "/tests/app/options/golden/profile_options_grad601_240x320.png"));
}

// Hiding sensor 2 and pressing OK removes its trace from the rebuilt profile at once, keeps
// sensor 1's, and writes the flag to the settings file.
TEST_F(ProfileOptions, HidingAChannelRemovesItsTraceOnOk) {
    const int x = X - 10;
    ASSERT_EQ(at(x, row_of(500.0f)), kGreen);
    open();
    tap(options().child(id::kFirstChannel + 1));
    EXPECT_EQ(check_of(options().child(id::kFirstChannel + 1)), Check::Checked);
    press(key::letter('P'));
    EXPECT_EQ(check_of(options().child(id::kShowProfile)), Check::Clear);
    EXPECT_EQ(app().settings.channel_shown[1], 1);  // nothing is live before OK
    press(key::letter('O'));

    EXPECT_TRUE(options().is_null());
    EXPECT_EQ(app().settings.channel_shown[1], 0);
    EXPECT_EQ(saved().channel_shown[1], 0);
    EXPECT_EQ(count_in_column(x, kGreen), 0);
    EXPECT_EQ(at(x, row_of(1000.0f)), kBlue);
    EXPECT_TRUE(app().display.view.logging.has_focus());
}

// Cancel keeps the settings, but the profile the window covered is rebuilt from the data file.
TEST_F(ProfileOptions, CancelLeavesTheSettingsAndRebuildsTheProfile) {
    const Settings before = app().settings;
    open();
    press(key::letter('P'));
    press(key::digit(5));
    press(key::letter('C'));
    EXPECT_TRUE(options().is_null());
    EXPECT_EQ(app().settings, before);
    EXPECT_FALSE(std::filesystem::exists(s.root.settings_file()) &&
                 saved().channel_thickness[0] != before.channel_thickness[0]);
    EXPECT_EQ(count_in_column(X - 10, kBlue), before.channel_thickness[0]);
    EXPECT_EQ(count_in_column(X - 10, kGreen), before.channel_thickness[1]);
}

// A thickness typed with its digit, or reached with the arrow keys, draws the trace that wide.
TEST_F(ProfileOptions, ThicknessByDigitAndByArrowsWithWrap) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        int thickness;
    } cases[] = {
        {"digit 5", {key::digit(5)}, 5},
        {"down from thickness 1 to 2", {key::down}, 2},
        {"up wraps past Select Color and Show Profile to 5", {key::up, key::up, key::up}, 5},
        {"down seven times comes back to 1, then 2", {key::down, key::down, key::down, key::down, key::down,
                                                      key::down, key::down, key::down}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        for (KeyCode k : c.keys) press(k);
        press(key::letter('O'));
        EXPECT_EQ(app().settings.channel_thickness[0], c.thickness);
        EXPECT_EQ(saved().channel_thickness[0], c.thickness);
        EXPECT_EQ(count_in_column(X - 10, kBlue), c.thickness);
    }
}

// The colour chooser's answer becomes the channel's colour on OK, and the trace is drawn in it.
TEST_F(ProfileOptions, ChosenColourDrawsTheTraceOnOk) {
    const std::span<const Color> palette = colour_palette();
    const auto blue_at = std::find(palette.begin(), palette.end(), kBlue);
    ASSERT_NE(blue_at, palette.end());
    const auto index = static_cast<int>(blue_at - palette.begin());
    const Color next = palette[static_cast<std::size_t>(index / kPaletteColumns * kPaletteColumns +
                                                        (index + 1) % kPaletteColumns)];

    open();
    s.program.press(key::letter('S'));
    s.program.press(key::right);
    s.program.press(key::enter);
    s.program.pump();
    ASSERT_FALSE(options().is_null());
    press(key::letter('O'));

    EXPECT_EQ(static_cast<Color>(app().settings.channel_colour[0]), next);
    EXPECT_EQ(static_cast<Color>(saved().channel_colour[0]), next);
    EXPECT_EQ(at(X - 10, row_of(1000.0f)), next);
}

// Tab walks the channel buttons and then OK, Cancel and Help; reaching a channel selects it.
TEST_F(ProfileOptions, TabSelectsChannelsThenEnterPressesTheFocusedButton) {
    open();
    press(key::tab);
    EXPECT_EQ(check_of(options().child(id::kFirstChannel + 1)), Check::Checked);
    EXPECT_EQ(options().child(id::kFirstChannel + 1).has_focus(), true);
    press(key::digit(1));  // sensor 2's thickness
    press(key::tab);
    EXPECT_TRUE(options().child(id::kOk).has_focus());
    press(key::tab);
    EXPECT_TRUE(options().child(id::kCancel).has_focus());
    press(key::tab);
    press(key::tab);
    EXPECT_TRUE(options().child(id::kFirstChannel).has_focus());
    press(key::tab);
    press(key::tab);
    press(key::enter);
    EXPECT_TRUE(options().is_null());
    EXPECT_EQ(app().settings.channel_thickness[1], 1);
    EXPECT_EQ(app().settings.channel_thickness[0], 2);
}

// Opening it again while it is up keeps the one window and its working copy.
TEST_F(ProfileOptions, ASecondOpeningKeepsTheOpenWindow) {
    open();
    press(key::letter('P'));
    const Window first = options();
    EXPECT_EQ(open_profile_options(app()), first);
    s.program.pump();
    EXPECT_EQ(check_of(options().child(id::kShowProfile)), Check::Clear);
    press(key::letter('O'));
    EXPECT_TRUE(options().is_null());
    EXPECT_EQ(app().settings.channel_shown[0], 0);
}

// The selected channel is remembered for the next opening.
TEST_F(ProfileOptions, ReopensOnTheLastSelectedChannel) {
    open();
    tap(options().child(id::kFirstChannel + 1));
    press(key::letter('C'));
    open();
    EXPECT_EQ(check_of(options().child(id::kFirstChannel + 1)), Check::Checked);
    EXPECT_EQ(check_of(options().child(id::kFirstThickness + 2)), Check::Checked);  // sensor 2: 3
}

// The start screen's "&Profile Options" opens the window; Cancel gives the focus back to the
// main window, since no logging window is shown.
TEST(ProfileOptionsFromStart, OpensFromTheStartScreenAndCancelReturnsThere) {
    test::StartupRoot root;
    test::HeadlessProgram p(root.path(), {240, 320});
    ASSERT_EQ(p.start(), std::nullopt) << p.error;
    p.press(key::letter('P'));
    p.pump();
    const Window w = p.program->ui().find(kProfileOptionsClassName, kProfileOptionsTitle);
    ASSERT_FALSE(w.is_null());
    EXPECT_TRUE(w.shown());
    EXPECT_TRUE(w.has_focus());
    p.press(key::letter('C'));
    p.pump();
    EXPECT_TRUE(p.program->ui().find(kProfileOptionsClassName).is_null());
    EXPECT_TRUE(p.program->main_window().has_focus());
}

// The EM61's amplitude is kept as soon as the list closes, and a Cancel does not undo it.
TEST(ProfileOptionsList, AmplitudeIsKeptAtOnceAndSurvivesCancel) {
    LoggingScreen s({240, 320}, ViewMode::Profile, BuildConfig{.type = InstrumentType::Em61});
    ASSERT_EQ(s.started, std::nullopt);
    ASSERT_EQ(s.app().settings.profile_amplitude, 0);
    ASSERT_FALSE(open_profile_options(s.app()).is_null());
    s.program.pump();
    const Window w = s.program.program->ui().find(kProfileOptionsClassName);
    ASSERT_TRUE(w.child(id::kCombo).visible());
    EXPECT_EQ(item_text(w.child(id::kCombo), 1), "Compressed");
    s.program.press(key::letter('A'));
    s.program.press(key::down);
    s.program.press(key::enter);
    s.program.pump();
    EXPECT_EQ(s.app().settings.profile_amplitude, 1);
    s.program.press(key::letter('C'));
    s.program.pump();
    EXPECT_TRUE(s.program.program->ui().find(kProfileOptionsClassName).is_null());
    EXPECT_EQ(s.app().settings.profile_amplitude, 1);
}

// The EM family's grid-lines choice becomes the shown group only on OK.
TEST(ProfileOptionsList, GridLinesChoiceTakesEffectOnOk) {
    LoggingScreen s({320, 240}, ViewMode::Profile, BuildConfig{.type = InstrumentType::Em31});
    ASSERT_EQ(s.started, std::nullopt);
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        ASSERT_FALSE(open_profile_options(s.app()).is_null());
        s.program.pump();
        const Window list = s.program.program->ui().find(kProfileOptionsClassName).child(id::kCombo);
        EXPECT_EQ(item_text(list, 0), "Conductivity");
        EXPECT_EQ(selection(list), ok ? 1 : 0);  // the choice of the cancelled opening stays
        if (!ok) {
            s.program.press(key::letter('A'));
            s.program.press(key::down);
            s.program.press(key::enter);
        }
        s.program.press(key::letter(ok ? 'O' : 'C'));
        s.program.pump();
        ASSERT_TRUE(s.program.program->ui().find(kProfileOptionsClassName).is_null());
        EXPECT_EQ(s.app().display.view.drawing.shown_group, ok ? 1 : 0);
    }
}

}  // namespace
}  // namespace zel
namespace zel {
namespace {

// On the landscape quarter-VGA screen the push-button row is raised onto the screen, below
// the last channel row and inside the outer frame, so that OK can be tapped; for every channel
// count.
TEST(ProfileOptionsLandscape, PushButtonsLieOnTheScreenBelowTheChannelRows) {
    for (InstrumentType type : {InstrumentType::Grad601, InstrumentType::G823, InstrumentType::Em38Mk2}) {
        SCOPED_TRACE(type_number(type));
        LoggingScreen s({320, 240}, ViewMode::Profile, BuildConfig{.type = type});
        ASSERT_EQ(s.started, std::nullopt);
        const Window w = open_profile_options(s.app());
        s.program.pump();
        const Rect ok = w.child(id::kOk).rect();
        EXPECT_LE(ok.bottom, s.app().screen.height());
        const int rows = options_channel_rows(type);
        EXPECT_LE(w.child(id::kFirstChannel + rows - 1).rect().bottom, ok.top);
        // Inside the outer frame, which stays on the screen.
        const ProfileOptionsLayout layout = profile_options_layout(s.app().screen, type);
        EXPECT_LT(ok.bottom, layout.outer_bottom);
        EXPECT_LT(layout.outer_bottom, s.app().screen.height());

        const Point centre = w.child(id::kOk).to_screen({ok.width() / 2, ok.height() / 2});
        s.program.display().inject(DisplayEvent::pointer(DisplayEventKind::PointerDown, centre));
        s.program.display().inject(DisplayEvent::pointer(DisplayEventKind::PointerUp, centre));
        s.program.pump();
        EXPECT_TRUE(s.program.program->ui().find(kProfileOptionsClassName).is_null());
    }
}

}  // namespace
}  // namespace zel

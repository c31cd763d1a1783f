#include <gtest/gtest.h>

#include <filesystem>

#include "app/options/map_options_window.h"
#include "display/logging_screen/logging_view.h"
#include "platform/ui/colour_chooser.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/keys.h"
#include "tests/app/run/logging_screen_fixture.h"
#include "tests/app/startup/program_fixture.h"
#include "tests/support/golden.h"

namespace zel {
namespace {

using namespace platform;
namespace id = map_options_id;

constexpr Color kBlue = rgb(0, 0, 255);

// The program's start screen on a portrait quarter-VGA screen, its settings file in a
// temporary device root; "M" opens the map options.
class MapOptions : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(program.start(), std::nullopt) << program.error; }

    AppState& app() { return program.program->app(); }
    Window options() { return program.program->ui().find(kMapOptionsClassName, kMapOptionsTitle); }
    void press(KeyCode code) {
        program.press(code);
        program.pump();
    }
    void press(std::initializer_list<KeyCode> codes) {
        for (KeyCode code : codes) press(code);
    }
    void tap(Window w) {
        const Rect r = w.screen_rect();
        const Point at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        program.display().inject(DisplayEvent::pointer(DisplayEventKind::PointerDown, at));
        program.display().inject(DisplayEvent::pointer(DisplayEventKind::PointerUp, at));
        program.pump();
    }
    Check size_check(int column, int size) { return check_of(options().child(id::kFirstSize + 10 * column + size)); }
    Settings saved() {
        Settings loaded = default_settings(app().build);
        EXPECT_EQ(app().settings_file->load(loaded), LoadOutcome::Loaded);
        return loaded;
    }
    int count_in(const Rect& r, Color c) {
        const Framebuffer& f = program.program->screen().framebuffer();
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += f.pixel(x, y) == c ? 1 : 0;
        return n;
    }

    test::StartupRoot root;
    test::HeadlessProgram program{root.path(), {240, 320}};
};

TEST_F(MapOptions, OpensFromTheStartScreenWithTheStoredSizesChecked) {
    press(key::letter('M'));
    const Window w = options();
    ASSERT_FALSE(w.is_null());
    EXPECT_TRUE(w.shown());
    EXPECT_EQ(w.control_id(), kMapOptionsWndId);
    EXPECT_EQ(w.rect(), Rect::from_size({0, 0}, app().screen.working));
    EXPECT_TRUE(w.has_focus());
    EXPECT_EQ(size_check(0, 5), Check::Checked);
    EXPECT_EQ(size_check(1, 4), Check::Checked);
    EXPECT_EQ(size_check(2, 3), Check::Checked);
    EXPECT_EQ(size_check(2, 4), Check::Clear);
    EXPECT_TRUE(test::matches_golden(
        program.program->screen().framebuffer(),
        std::string(ZEL_SOURCE_DIR) + "/tests/app/options/golden/map_options_grad601_240x320.png"));
}

// Tab reaches the columns after OK, Cancel and the three colour buttons; the arrows wrap.
TEST_F(MapOptions, ArrowKeysWrapTheFocusedColumnAndOkCommits) {
    press(key::letter('M'));
    press({key::tab, key::tab, key::tab, key::tab, key::tab});  // the current-position column
    press(key::right);
    EXPECT_EQ(size_check(0, 0), Check::Checked);
    EXPECT_EQ(app().derived.current_symbol_box, 7);
    press({key::left, key::left});
    EXPECT_EQ(size_check(0, 4), Check::Checked);
    press(key::tab);  // the saved-position column, at 4
    press({key::down, key::down});
    EXPECT_EQ(size_check(1, 0), Check::Checked);
    EXPECT_EQ(app().settings.map_symbol_size, (std::array<int, 3>{5, 4, 3}));  // nothing committed yet

    press(key::letter('O'));
    EXPECT_FALSE(options().visible());
    EXPECT_EQ(app().settings.map_symbol_size, (std::array<int, 3>{4, 0, 3}));
    EXPECT_EQ(saved().map_symbol_size, (std::array<int, 3>{4, 0, 3}));
    EXPECT_EQ(app().derived.current_symbol_box, 15);
    EXPECT_EQ(app().derived.current_symbol_half, 7);
    EXPECT_TRUE(app().display.view.logging.parent().has_focus());
}

// A colour changes in place while the window is open; Cancel restores the one in force when
// it was opened, and the sizes.
TEST_F(MapOptions, CancelRestoresTheColoursAndSizesOfTheOpening) {
    const Settings before = app().settings;
    press(key::letter('M'));
    press({key::tab, key::tab});  // the current position's colour button
    ASSERT_TRUE(options().child(id::kFirstColour).has_focus());
    program.press(key::enter);
    program.press(key::right);
    program.press(key::enter);
    program.pump();
    ASSERT_TRUE(options().visible());
    EXPECT_NE(app().settings.map_colour[0], before.map_colour[0]);
    tap(options().child(id::kFirstSize + 10 * 2 + 0));
    EXPECT_EQ(size_check(2, 0), Check::Checked);

    press(key::escape);
    EXPECT_FALSE(options().visible());
    EXPECT_EQ(app().settings, before);
    EXPECT_EQ(app().derived.current_symbol_box, 19);
    press(key::letter('M'));
    EXPECT_EQ(size_check(2, 3), Check::Checked);
}

TEST_F(MapOptions, OkSavesTheSettingsFileEvenWhenNothingChanged) {
    ASSERT_TRUE(std::filesystem::remove(root.settings_file()));
    press(key::letter('M'));
    press(key::letter('O'));
    ASSERT_TRUE(std::filesystem::exists(root.settings_file()));
    EXPECT_EQ(saved(), app().settings);
}

// The preview draws the current position at its working size: a smaller cross, fewer blue pixels.
TEST_F(MapOptions, PreviewFollowsTheWorkingSize) {
    press(key::letter('M'));
    const Rect box{0, 180, 130, 300};  // the preview square below the columns, in portrait
    const int large = count_in(box, kBlue);
    tap(options().child(id::kFirstSize + 0));
    const int small = count_in(box, kBlue);
    EXPECT_GT(large, 0);
    EXPECT_EQ(large - small, 2 * (19 - 7));  // both arms of the cross: 19 pixels down to 7
}

// Opened from the logging window, the window hides it and brings it back on OK.
TEST(MapOptionsFromLogging, HidesTheLoggingWindowUntilOk) {
    test::LoggingScreen s({320, 240});
    ASSERT_EQ(s.started, std::nullopt);
    const Window w = open_map_options(s.app(), MapOptionsFrom::LoggingWindow);
    s.program.pump();
    ASSERT_FALSE(w.is_null());
    EXPECT_TRUE(w.shown());
    EXPECT_FALSE(s.app().display.view.logging.visible());
    s.program.press(key::letter('O'));
    s.program.pump();
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(s.app().display.view.logging.visible());
    EXPECT_TRUE(s.app().display.view.logging.has_focus());
}

// In the profile view the profile picture saved before the window opened comes back after it.
TEST(MapOptionsFromLogging, TheSavedProfilePictureComesBackAfterCancel) {
    test::LoggingScreen s({240, 320});
    ASSERT_EQ(s.started, std::nullopt);
    const Window profile = s.app().display.view.profile;
    s.program.program->screen().painter(profile).fill_rect({40, 40, 50, 50}, rgb(0, 255, 0));
    save_profile_image(s.app().display.view);
    open_map_options(s.app(), MapOptionsFrom::LoggingWindow);
    s.program.pump();
    ASSERT_FALSE(profile.shown());
    s.program.press(key::escape);
    s.program.pump();
    EXPECT_TRUE(profile.shown());
    EXPECT_EQ(s.pixel(profile, {45, 45}), rgb(0, 255, 0));
}

}  // namespace
}  // namespace zel

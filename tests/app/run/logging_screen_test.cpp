#include <gtest/gtest.h>

#include <filesystem>

#include "app/run/screen_windows.h"
#include "display/layout/child_windows.h"
#include "display/logging_screen/bar_painting.h"
#include "display/logging_screen/display_scales.h"
#include "display/logging_screen/logging_view.h"
#include "display/profile/profile_resources.h"
#include "platform/ui/controls/controls.h"
#include "platform/ui/keys.h"
#include "tests/app/run/logging_screen_fixture.h"
#include "tests/support/golden.h"

namespace zel {
namespace {

using namespace platform;
using test::LoggingScreen;

constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kSilver = rgb(192, 192, 192);
constexpr Color kWhite = rgb(255, 255, 255);
constexpr Color kBlue = rgb(0, 0, 255);

bool is_dark(Color c) { return red(c) < 128 && green(c) < 128 && blue(c) < 128; }

// How many pixels of a rectangle of the window have each property.
struct FieldPixels {
    int dark = 0;
    int background = 0;  // exactly the expected background colour
    int other = 0;
};
FieldPixels field_pixels(LoggingScreen& s, Window w, const Rect& r, Color background) {
    FieldPixels n;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const Color c = s.pixel(w, {x, y});
            if (c == background) ++n.background;
            else if (is_dark(c)) ++n.dark;
            else ++n.other;
        }
    }
    return n;
}

void start_logging(LoggingScreen& s) {
    ASSERT_TRUE(s.app().data_file.open_for_append(s.root.path() / "LINE.601"));
    s.app().run_status = {RunState::Logging, true};
}

std::string size_name(Size client) { return std::to_string(client.width) + "x" + std::to_string(client.height); }

TEST(LoggingScreen, EmptyWindowInMonitorPictures) {
    for (Size client : {Size{240, 320}, Size{320, 240}}) {
        LoggingScreen s(client);
        ASSERT_EQ(s.started, std::nullopt);
        EXPECT_TRUE(test::matches_golden(
            s.screen(),
            std::string(ZEL_SOURCE_DIR) + "/tests/app/run/golden/logging_monitor_" + size_name(client) + ".png"));
    }
}

// A field is filled and its text drawn inside it: nothing of a long text reaches past the
// field, and a new text replaces the old one entirely.
TEST(LoggingScreen, StatusFieldWritesStayInsideTheirRectangle) {
    for (Size client : {Size{240, 320}, Size{320, 240}}) {
        SCOPED_TRACE(size_name(client));
        LoggingScreen s(client);
        ASSERT_EQ(s.started, std::nullopt);
        const Window w = s.app().display.view.logging;
        const Rect field = s.app().display.view.status[StatusField::RunState];
        ASSERT_FALSE(field.empty());
        const Rect beyond{field.right, field.top, field.right + 20, field.bottom};
        const FieldPixels before = field_pixels(s, w, beyond, kSilver);

        write_status_field(s.app().display.view, StatusField::RunState, "Stand By Stand By Stand By");
        EXPECT_GT(field_pixels(s, w, field, kSilver).dark, 0);
        const FieldPixels after = field_pixels(s, w, beyond, kSilver);
        EXPECT_EQ(after.dark, before.dark);
        EXPECT_EQ(after.background, before.background);

        write_status_field(s.app().display.view, StatusField::RunState, "");
        const FieldPixels cleared = field_pixels(s, w, field, kSilver);
        EXPECT_EQ(cleared.dark + cleared.other, 0);
    }
}

// The line pitch follows the font scale: on every screen size a field is tall enough for most
// of a line of its text (two thirds of the font height), so rows do not cut their text away.
TEST(LoggingScreen, StatusLinePitchScalesWithTheScreen) {
    for (Size client : {Size{240, 320}, Size{320, 240}, Size{480, 640}, Size{800, 480}}) {
        SCOPED_TRACE(size_name(client));
        LoggingScreen s(client);
        ASSERT_EQ(s.started, std::nullopt);
        const int text_height = s.app().display.view.drawing.fonts.normal->metrics().height;
        const int pitch = s.app().display.view.status.rows.pitch;
        EXPECT_GE(pitch * 3, text_height * 2) << "pitch " << pitch << ", text " << text_height;
    }
}

// With GPS off the GPS block shows only that: one text in portrait, two rows in landscape, and
// the fix fields stay empty.
TEST(LoggingScreen, GpsDisabledTextsReplaceTheGpsBlock) {
    for (Size client : {Size{240, 320}, Size{320, 240}}) {
        SCOPED_TRACE(size_name(client));
        LoggingScreen s(client);
        ASSERT_EQ(s.started, std::nullopt);
        s.app().settings.gps_enabled = 0;
        repaint_logging_screen(s.app().display.view);
        const Window w = s.app().display.view.logging;
        const StatusLayout& status = s.app().display.view.status;
        const bool portrait = client.height > client.width;
        EXPECT_GT(field_pixels(s, w, status[StatusField::Latitude], kSilver).dark, 0);
        // In portrait the latitude field starts half a line into the fix row, so its text
        // crosses the fix fields there.
        if (portrait) continue;
        EXPECT_GT(field_pixels(s, w, status[StatusField::Longitude], kSilver).dark, 0);
        EXPECT_EQ(field_pixels(s, w, status[StatusField::Quality], kSilver).dark, 0);
        EXPECT_EQ(field_pixels(s, w, status[StatusField::GpsCount], kSilver).dark, 0);
    }
}

// Releasing a marker key lets the next press mark again; other keys, or marker keys of the other
// kind, leave the latch as it is.
TEST(LoggingScreen, MarkerKeyReleaseClearsTheHeldLatch) {
    struct Case {
        int soft_marker;
        KeyCode key;
        bool held_after;
    };
    const Case cases[] = {
        {1, '5', false}, {1, key::left, true}, {2, key::down, false}, {2, '5', true}, {0, '5', true},
    };
    LoggingScreen s({240, 320});
    ASSERT_EQ(s.started, std::nullopt);
    s.app().run_status = {RunState::Monitor, true};
    for (const Case& c : cases) {
        SCOPED_TRACE("marker keys " + std::to_string(c.soft_marker) + ", key " + std::to_string(c.key));
        s.app().settings.soft_marker = c.soft_marker;
        s.app().display.view.marker_key_held = true;
        EXPECT_EQ(s.app().display.view.logging.send(msg::key_up, c.key), 0);
        EXPECT_EQ(s.app().display.view.marker_key_held, c.held_after);
    }
}

// Readings show on light grey outside Logging and on green while Logging; with one sensor the
// second reading's field is cleared and stays empty.
TEST(LoggingScreen, ReadingFieldsShowTheRunStateByTheirBackground) {
    struct Case {
        Size client;
        bool logging;
        int sensors;
        Color background;
    };
    const Case cases[] = {
        {{240, 320}, false, 2, kSilver}, {{240, 320}, true, 2, kGreen},
        {{320, 240}, false, 2, kSilver}, {{320, 240}, true, 1, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(size_name(c.client) + (c.logging ? " logging" : " monitor") + " sensors " +
                     std::to_string(c.sensors));
        LoggingScreen s(c.client);
        ASSERT_EQ(s.started, std::nullopt);
        s.app().settings.sensors = c.sensors;
        if (c.logging) start_logging(s);
        s.reading("$PBAR,12.5,-3.25");
        const Window w = s.app().display.view.logging;
        const FieldPixels r1 = field_pixels(s, w, s.app().display.view.status[StatusField::Reading1], c.background);
        EXPECT_GT(r1.dark, 0);
        EXPECT_GT(r1.background, r1.dark);
        const FieldPixels r2 = field_pixels(s, w, s.app().display.view.status[StatusField::Reading2],
                                            c.sensors == 2 ? c.background : kSilver);
        if (c.sensors == 2) {
            EXPECT_GT(r2.dark, 0);
        } else {
            EXPECT_EQ(r2.dark + r2.other, 0);
        }
        // The station is shown only while readings are recorded.
        const FieldPixels station = field_pixels(s, w, s.app().display.view.status[StatusField::Station], kSilver);
        EXPECT_EQ(station.dark > 0, c.logging);
    }
}

// The profile window on a portrait quarter-VGA screen, one sensor drawn with a one-pixel pen.
class ProfileStep : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(s.started, std::nullopt);
        s.app().settings.sensors = 1;
        s.app().settings.channel_thickness[0] = 1;
        start_logging(s);
    }
    int row_of(float value) {
        return static_cast<int>((s.app().settings.profile_max - value) * s.app().derived.group1.profile_factor);
    }
    Color at(int x, int y) { return s.pixel(s.app().display.view.profile, {x, y}); }
    // The thin border takes a pixel on each side: the client is two pixels smaller than PH.
    int height() { return s.app().display.view.profile.client_rect().height(); }
    int blue_in_column(int x) {
        int n = 0;
        for (int y = 0; y < height(); ++y) n += at(x, y) == kBlue;
        return n;
    }

    LoggingScreen s{{240, 320}};
    const int X = s.app().display.layout.sample_x;
};

TEST_F(ProfileStep, ThreeColumnsAtTheSampleColumnAndTheEndPointUnpainted) {
    const int y = row_of(1000.0f);
    s.reading("$PBAR,1000");
    s.reading("$PBAR,1000");
    // The segment joins the previous reading two columns left; its end point is not painted.
    EXPECT_EQ(at(X - 2, y), kBlue);
    EXPECT_EQ(at(X - 1, y), kBlue);
    EXPECT_EQ(at(X, y), kWhite);
    for (int row = 0; row < height(); ++row) ASSERT_EQ(at(X + 1, row), kWhite) << "row " << row;

    const int y3 = row_of(1500.0f);
    s.reading("$PBAR,1500");
    // The earlier segment moved two pixels left; the new one starts where it ended.
    EXPECT_EQ(at(X - 4, y), kBlue);
    EXPECT_EQ(at(X - 3, y), kBlue);
    EXPECT_EQ(at(X - 2, y), kBlue);
    EXPECT_EQ(at(X, y3), kWhite);
    EXPECT_GT(blue_in_column(X - 1), 1);
    for (int row = 0; row < height(); ++row) ASSERT_EQ(at(X + 1, row), kWhite) << "row " << row;
    // The erased columns get their grid back, all but the unpainted end column.
    const int grid_row = profile_grid(s.app(), s.app().display).lines()[0];
    EXPECT_EQ(at(X - 1, grid_row), kSilver);
    EXPECT_EQ(at(X, grid_row), kSilver);
}

TEST_F(ProfileStep, NoStepOutsideLoggingAndNoJoinAfterARestart) {
    s.reading("$PBAR,1000");
    s.reading("$PBAR,1000");
    restart_profile_traces(s.app().display.view);
    s.reading("$PBAR,200");
    // Nothing joins the new point to the old trace: the new columns hold no blue at all.
    EXPECT_EQ(blue_in_column(X - 1), 0);
    EXPECT_EQ(blue_in_column(X), 0);
    EXPECT_EQ(at(X - 4, row_of(1000.0f)), kBlue);

    s.app().run_status = {RunState::StandBy, true};
    s.reading("$PBAR,1000");
    EXPECT_EQ(at(X - 4, row_of(1000.0f)), kBlue);  // not moved on
}

// The traces come back from the data file after the window was erased, at the columns the live
// steps left them, and the file goes on growing at its end.
TEST_F(ProfileStep, RebuildDrawsTheRecordedReadingsAgain) {
    const int y = row_of(1000.0f);
    for (int i = 0; i < 10; ++i) s.reading("$PBAR,1000");
    s.reading("$PBAR,1500");
    ASSERT_EQ(at(X - 10, y), kBlue);
    const auto size_before = std::filesystem::file_size(s.app().data_file.path());

    s.app().display.view.profile.invalidate();
    s.app().display.view.profile.update();
    ASSERT_EQ(at(X - 10, y), kWhite);
    rebuild_profile(s.app());
    for (int x = X - 18; x <= X - 3; ++x) EXPECT_EQ(at(x, y), kBlue) << "x " << x;
    EXPECT_GT(blue_in_column(X - 1), 1);  // the newest segment climbs to the last reading

    EXPECT_EQ(std::filesystem::file_size(s.app().data_file.path()), size_before);
    s.reading("$PBAR,1000");
    EXPECT_GT(std::filesystem::file_size(s.app().data_file.path()), size_before);
}

// The EM family shows its two channel groups in two half-width bar windows; bar i of each takes
// the colour of its group's i-th channel (0, 1, 4, 5 and 2, 3, 6, 7).
TEST(LoggingScreen, QAndIBarWindowsOfTheEmFamily) {
    LoggingScreen s({240, 320}, ViewMode::Profile, BuildConfig{.type = InstrumentType::Em31});
    ASSERT_EQ(s.started, std::nullopt);
    const LoggingView& v = s.app().display.view;
    const LoggingLayout& l = s.app().display.layout;
    EXPECT_FALSE(v.bars.visible());
    ASSERT_TRUE(v.bar_q.visible());
    ASSERT_TRUE(v.bar_i.visible());
    EXPECT_EQ(v.bar_q.rect(), Rect::from_size(l.bar_left, l.bar_top, l.half_bar_width, l.bar_height));
    EXPECT_EQ(v.bar_i.rect(), Rect::from_size(l.bar_left + l.half_bar_width + 2, l.bar_top, l.half_bar_width,
                                              l.bar_height));

    const BarSlots slots = current_bar_slots(s.app());
    // The first group (0 to 500) stands on the bottom edge; the second (-25 to 25) grows from
    // its zero line in the middle, here downwards almost to the bottom edge.
    const std::array<int, 2> q_rows{l.bar_height / 2, l.bar_height / 2};
    const std::array<int, 2> i_rows{l.bar_height - 1, l.bar_height - 1};
    update_bars(s.app(), s.app().display, BarWindow::Q, q_rows);
    update_bars(s.app(), s.app().display, BarWindow::I, i_rows);
    const auto colour_at = [&](Window w, int slot) {
        return s.pixel(w, {slots.offsets[static_cast<std::size_t>(slot)] + 1, l.bar_height - 3});
    };
    EXPECT_EQ(colour_at(v.bar_q, 0), kBlue);
    EXPECT_EQ(colour_at(v.bar_q, 1), rgb(0, 255, 0));
    EXPECT_EQ(colour_at(v.bar_i, 0), rgb(255, 0, 0));
    EXPECT_EQ(colour_at(v.bar_i, 1), rgb(255, 0, 255));
}

// A scale change in the map view leaves the map alone: the profile comes back with the view.
TEST(LoggingScreen, RebuildInTheMapViewKeepsTheMap) {
    LoggingScreen s({240, 320}, ViewMode::Map);
    ASSERT_EQ(s.started, std::nullopt);
    const Window profile = s.app().display.view.profile;
    const Rect spot{50, 50, 60, 60};
    s.program.program->screen().painter(profile).fill_rect(spot, kGreen);
    rebuild_profile(s.app());
    s.program.pump();
    EXPECT_EQ(s.pixel(profile, {55, 55}), kGreen);
}

// Level bars of a landscape quarter-VGA screen (80 rows), one sensor.
class LevelBarWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(s.started, std::nullopt);
        s.app().settings.sensors = 1;
        x = current_bar_slots(s.app()).offsets[0] + 1;
    }
    void set_range(float minimum, float maximum) {
        s.app().settings.profile_min = minimum;
        s.app().settings.profile_max = maximum;
        s.app().derived = derive_settings(s.app().settings, layout_sizes(s.app().display.layout));
        rebuild_profile(s.app());
    }
    Color at(int y) { return s.pixel(s.app().display.view.bars, {x, y}); }

    LoggingScreen s{{320, 240}};
    int x = 0;  // a column inside bar 0
};

TEST_F(LevelBarWindow, BarsStandOnTheBottomEdgeAndChangeByTheirDifference) {
    ASSERT_EQ(s.app().display.layout.bar_height, 80);
    // 0 to 2000 over 80 rows: a reading of v has its top at row (2000 - v) / 25. Grid lines
    // are at rows 15, 31, 47 and 63, so the probes avoid them.
    struct Step {
        const char* sentence;
        int blue_row;
        int white_row;  // -1: none to probe
    };
    const Step steps[] = {
        {"$PBAR,1000", 70, 35},  // first bar: rows 40 to 79
        {"$PBAR,1500", 25, 18},  // grows: rows 20 to 39 filled
        {"$PBAR,500", 70, 45},   // shrinks: rows 20 to 59 erased
        {"$PBAR,2500", 0, -1},   // above the range: drawn to the top edge
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.sentence);
        s.reading(step.sentence);
        EXPECT_EQ(at(step.blue_row), kBlue);
        if (step.white_row >= 0) {
            EXPECT_EQ(at(step.white_row), kWhite);
        }
    }
    // A repaint draws the stored bar, clamped to the window.
    repaint_logging_screen(s.app().display.view);
    EXPECT_EQ(at(2), kBlue);
}

TEST_F(LevelBarWindow, ARebuildLeavesOnlyTheGridUntilTheNextReadingClearsTheWindow) {
    s.reading("$PBAR,1500");
    EXPECT_EQ(at(25), kBlue);
    set_range(0.0f, 4000.0f);
    repaint_logging_screen(s.app().display.view);
    EXPECT_EQ(at(25), kWhite);
    EXPECT_EQ(at(70), kWhite);
    s.reading("$PBAR,1000");  // rows 60 to 79 at the new scale
    EXPECT_EQ(at(70), kBlue);
    EXPECT_EQ(at(50), kWhite);
}

TEST_F(LevelBarWindow, CrossingTheZeroLineErasesTheOtherSide) {
    set_range(-1000.0f, 1000.0f);
    const int zero = bar_grid(s.app(), s.app().display, ChannelGroup::First).lines()[0];
    ASSERT_EQ(zero, 40);
    // Grid lines every 10 rows: the probes avoid them.
    s.reading("$PBAR,-500");  // hangs from the zero line down to row 60
    EXPECT_EQ(at(55), kBlue);
    EXPECT_EQ(at(35), kWhite);
    s.reading("$PBAR,-900");
    EXPECT_EQ(at(75), kBlue);
    s.reading("$PBAR,500");  // the lower part goes down to the bottom edge, the bar stands up
    EXPECT_EQ(at(55), kWhite);
    EXPECT_EQ(at(75), kWhite);
    EXPECT_EQ(at(35), kBlue);
}

TEST_F(LevelBarWindow, SpeedBarIsBlueUpToTheSpeed) {
    const Window bar = s.app().display.view.speed_bar;
    const int pw = s.app().display.layout.profile.width;
    show_speed(s.app(), s.app().display, 5.0f);  // half the default maximum of 10
    EXPECT_EQ(s.pixel(bar, {pw / 2 - 3, 2}), kBlue);
    EXPECT_EQ(s.pixel(bar, {pw / 2 + 3, 2}), kWhite);
    show_speed(s.app(), s.app().display, 12.0f);  // beyond the maximum: all blue
    EXPECT_EQ(s.pixel(bar, {pw - 3, 2}), kBlue);
}

}  // namespace
}  // namespace zel

// The map view in a profile window on a headless screen, fed with fixes through the fix handlers:
// the cross, the grid, the track and a position file probed by their pixels.
#include "app/map_view/map_drawing.h"
#include "app/run/screen_windows.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "app/run/fix_handlers.h"
#include "app/run/logging_window.h"
#include "display/logging_screen/profile_painting.h"
#include "display/profile/profile_resources.h"
#include "tests/platform/ui/controls/screen_fixture.h"

namespace zel {
namespace {

using platform::Color;
using platform::Point;
using platform::Window;

constexpr platform::MessageEntry kLoggingGpsTable[] = {
    {device_message::GpsSentence, logging_handler::gps_sentence},
    {device_message::GpsPosition, logging_handler::gps_position},
};
constexpr platform::WindowClass kLoggingGpsWnd{"MapLoggingWnd", kLoggingGpsTable};

constexpr int kProfileWidth = 215;  // quarter-VGA landscape: W = 212, centre 106
constexpr int kCentre = 106;
constexpr double kOriginEast = 500.0;
constexpr double kOriginNorth = 800.0;

// A GGA sentence at 44 deg 04.139' N, 123 deg 04.139' E moved by the given minutes.
std::string gga(int second, double north_minutes, double east_minutes) {
    char body[128];
    std::snprintf(body, sizeof body, "GPGGA,1200%02d.00,44%08.5f,N,123%08.5f,E,1,08,0.9,10.0,M,0.0,M,,", second,
                  4.139 + north_minutes, 4.139 + east_minutes);
    unsigned sum = 0;
    for (const char* c = body; *c != '\0'; ++c) sum ^= static_cast<unsigned char>(*c);
    char sentence[160];
    std::snprintf(sentence, sizeof sentence, "$%s*%02X", body, sum);
    return sentence;
}

std::vector<std::string> capture_lines(const char* name) {
    std::ifstream in(std::string(ZEL_TESTDATA_DIR) + "/nmea/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '$') lines.push_back(line);
    }
    return lines;
}

class MapViewTest : public platform::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        app.screen.screen_class = ScreenClass::QuarterVga;
        app.display.layout.profile.width = kProfileWidth;
        app.display.layout.profile.height = kProfileWidth;
        app.derived = derive_settings(app.settings, LayoutSizes{kProfileWidth, kProfileWidth, 80});
        app.settings.gps_sentence_type = 1;
        logging = ui.create({&kLoggingGpsWnd, "", host, {0, 0, 240, 320}, platform::WindowStyle::Visible, 0,
                             platform::UserData::borrowed(app)});
        profile = ui.create({&profile_window_class(), "", logging, {0, 0, kProfileWidth, kProfileWidth},
                             platform::WindowStyle::Visible, 0, platform::UserData::borrowed(app)});
        app.display.view.logging = logging;
        app.display.view.profile = profile;
        app.display.view.mode = ViewMode::Map;
        app.map.track.x_pixels.assign(1200, 0);
        app.map.track.y_pixels.assign(1200, 0);
        app.fix.saved.reserve(1000);
        app.run_status.state = RunState::StandBy;
        start_fix_run(app.fix, 0.0f);
        start_map_run(app);
        pump();
    }
    void TearDown() override { app.data_file.close(); }

    // A total-station position in map units.
    void station_fix(double east, double north) {
        tick += 1000;
        ASSERT_TRUE(app.gps.positions.try_push({{north, east}, tick}));
        ASSERT_TRUE(handle_total_station_position(app));
    }
    void sentence(const std::string& line) {
        tick += 1000;
        ASSERT_TRUE(app.run.gps.try_push(line, tick));
        logging.send(device_message::GpsSentence);
    }
    void start_logging() {
        begin_fix_logging(app.fix);
        app.run_status.state = RunState::Logging;
    }

    Color pixel(Point window) const {
        const platform::Rect r = profile.screen_rect();
        return at({r.left + window.x, r.top + window.y});
    }
    Point window_of(WorldPixel p) const { return {p.x - app.map.view.left, p.y - app.map.view.top}; }
    WorldPixel world_of(MapPosition m) const { return *map_view_transform(app).to_pixel(m.x, m.y); }
    bool in_view(Point p, int margin = 0) const {
        const int side = map_side(app);
        return p.x >= margin && p.y >= margin && p.x <= side - margin && p.y <= side - margin;
    }

    ExternalPositions file_of(std::initializer_list<std::pair<double, double>> positions) {
        const auto n = static_cast<std::int64_t>(positions.size());
        ExternalPositions file(Thinning{n, n, 1});
        for (const auto& [east, north] : positions) file.keep(east, north, map_view_transform(app));
        file.finish();
        return file;
    }

    Color current() const { return static_cast<Color>(app.settings.map_colour[0]); }
    Color saved() const { return static_cast<Color>(app.settings.map_colour[1]); }
    Color external() const { return static_cast<Color>(app.settings.map_colour[2]); }
    static Color grid() { return kSharedResources.grid.color; }

    AppState app{kGrad601Build, clock};
    Window logging;
    Window profile;
    platform::Tick tick = 0;
};

TEST_F(MapViewTest, TheFirstFixDrawsTheGridAndTheCrossOnTheCentre) {
    station_fix(kOriginEast, kOriginNorth);
    ASSERT_TRUE(app.map.drawn);
    EXPECT_EQ(app.map.view, (ViewWindow{0, 212, 0, 212}));
    // Cross of half size 9 at the default symbol size.
    EXPECT_EQ(pixel({kCentre, kCentre}), current());
    EXPECT_EQ(pixel({kCentre + 9, kCentre}), current());
    EXPECT_EQ(pixel({kCentre, kCentre - 9}), current());
    EXPECT_NE(pixel({kCentre + 10, kCentre}), current());
    // Lines every 1.5 m of 213 pixels over 10 m, through the centre: 106 + 31.95 is drawn at 137.
    EXPECT_EQ(pixel({137, 50}), grid());
    EXPECT_EQ(pixel({50, 137}), grid());
    EXPECT_EQ(pixel({138, 50}), platform::colors::white);
    EXPECT_EQ(pixel({kCentre + 16, 50}), platform::colors::white);
}

TEST_F(MapViewTest, TheCrossFollowsTheFixAndLeavesThePictureAsItWas) {
    station_fix(kOriginEast, kOriginNorth);
    station_fix(kOriginEast + 1.0, kOriginNorth + 1.0);
    // 21.2 pixels a metre: one metre east and north of the origin is world pixel (127, 84).
    EXPECT_EQ(app.map.cross.at, (Point{127, 84}));
    EXPECT_EQ(pixel({127, 84}), current());
    EXPECT_EQ(pixel({127 - 9, 84}), current());
    // Where the first cross was, the grid lines through the centre are whole again.
    for (int d = -9; d <= 9; ++d) {
        EXPECT_EQ(pixel({kCentre + d, kCentre}), grid()) << d;
        EXPECT_EQ(pixel({kCentre, kCentre + d}), grid()) << d;
    }
}

TEST_F(MapViewTest, NearTheRightEdgeThePictureScrollsAndTheStripIsRepainted) {
    station_fix(kOriginEast, kOriginNorth);
    // Out of sight beyond the right edge until the view moves.
    show_position_file(app, PositionFileKind::External, file_of({{kOriginEast + 5.6, kOriginNorth + 2.0}}));
    const WorldPixel target = app.map.external.positions()[0].pixel;
    ASSERT_GT(target.x, 212);
    station_fix(kOriginEast + 3.0, kOriginNorth);  // x 169: inside the margin of 32
    EXPECT_EQ(app.map.view.left, 0);
    station_fix(kOriginEast + 4.0, kOriginNorth);  // x 190: 190 + 52 - 212 = 30
    EXPECT_EQ(app.map.view, (ViewWindow{30, 242, 0, 212}));
    EXPECT_EQ(app.map.cross.at, (Point{160, kCentre}));
    EXPECT_EQ(pixel({160, kCentre - 5}), current());
    // The grid line at world 137 moved with the picture; the one at world 233 came in with the strip.
    EXPECT_EQ(pixel({107, 50}), grid());
    EXPECT_EQ(pixel({137, 50}), platform::colors::white);
    EXPECT_EQ(pixel({203, 50}), grid());
    EXPECT_EQ(pixel(window_of(target)), external());
}

// After a scroll the picture is what a whole redraw of the new view paints: the moved part and
// the repainted strip meet without a seam, whichever way the view went.
TEST_F(MapViewTest, EveryScrollLeavesThePictureAWholeRedrawWouldPaint) {
    struct Case {
        const char* name;
        double east;
        double north;
        ViewWindow view;
        Point cross;
    };
    const Case cases[] = {
        {"east", 4.0, 0.0, {30, 242, 0, 212}, {160, kCentre}},
        {"west", -4.0, 0.0, {-31, 181, 0, 212}, {52, kCentre}},
        {"north", 0.0, 4.0, {0, 212, -31, 181}, {kCentre, 52}},
        {"south", 0.0, -4.0, {0, 212, 30, 242}, {kCentre, 160}},
        {"north-east", 4.0, 4.0, {30, 242, -31, 181}, {160, 52}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.fix = {};
        start_fix_run(app.fix, 0.0f);
        start_map_run(app);
        station_fix(kOriginEast, kOriginNorth);
        // Points all around the start view and beyond its edges, close enough that symbols touch
        // almost every column and row: a seam anywhere shows.
        ExternalPositions file(Thinning{51 * 51, 51 * 51, 1});
        for (int i = -25; i <= 25; ++i)
            for (int j = -25; j <= 25; ++j)
                file.keep(kOriginEast + i * 0.23, kOriginNorth + j * 0.31, map_view_transform(app));
        file.finish();
        show_position_file(app, PositionFileKind::External, std::move(file));
        station_fix(kOriginEast + c.east, kOriginNorth + c.north);
        ASSERT_EQ(app.map.view, c.view);
        ASSERT_EQ(app.map.cross.at, c.cross);

        const platform::Rect area = map_area(app);
        const platform::Rect cross = platform::Rect::from_size(c.cross.x - 9, c.cross.y - 9, 19, 19);
        std::vector<Color> scrolled;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) scrolled.push_back(pixel({x, y}));
        redraw_map(app);
        int differing = 0;
        std::size_t i = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x, ++i)
                if (!cross.contains({x, y}) && scrolled[i] != pixel({x, y})) ++differing;
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(MapViewTest, AJumpOfAlmostAViewReCentresOnTheNewPosition) {
    station_fix(kOriginEast, kOriginNorth);
    show_position_file(app, PositionFileKind::External,
                       file_of({{kOriginEast + 0.5, kOriginNorth}, {kOriginEast + 12.5, kOriginNorth - 10.0}}));
    const Point near_origin = window_of(app.map.external.positions()[0].pixel);
    ASSERT_EQ(pixel(near_origin), external());

    station_fix(kOriginEast + 11.0, kOriginNorth - 11.0);  // world (339, 339): too far to scroll
    EXPECT_EQ(app.map.view, (ViewWindow{234, 444, 234, 444}));
    EXPECT_EQ(app.map.cross.at, (Point{105, 105}));
    EXPECT_EQ(pixel({105, 100}), current());
    EXPECT_NE(pixel(near_origin), external());
    EXPECT_NE(pixel({kCentre + 9, kCentre}), current());
    const Point far_point = window_of(app.map.external.positions()[1].pixel);
    ASSERT_TRUE(in_view(far_point));
    EXPECT_EQ(pixel(far_point), external());
}

TEST_F(MapViewTest, APositionFarBeyondThePlaneMovesNothing) {
    station_fix(kOriginEast, kOriginNorth);
    station_fix(kOriginEast + 1.0e8, kOriginNorth);  // a garbled block: 2.1e9 pixels east
    EXPECT_EQ(app.map.view, (ViewWindow{0, 212, 0, 212}));
    EXPECT_EQ(app.map.cross.at, (Point{kCentre, kCentre}));
    station_fix(kOriginEast + 1.0, kOriginNorth + 1.0);
    EXPECT_EQ(app.map.cross.at, (Point{127, 84}));
    EXPECT_EQ(pixel({127, 84}), current());
}

class MapTrackTest : public MapViewTest {
protected:
    // A walk east in steps of `east_minutes`, logged after one fix in Stand By.
    void walk(int fixes, double east_minutes) {
        sentence(gga(0, 0.0, 0.0));
        ASSERT_TRUE(app.map.drawn);
        start_logging();
        for (int i = 1; i <= fixes; ++i) sentence(gga(i, 0.0, i * east_minutes));
        ASSERT_EQ(app.fix.saved.count(), fixes);
    }

    // Every saved position from `first` on, in sight and clear of the cross, shows the saved
    // symbol. The first logged fix of a zero-offset run placed no sensor, so only a redraw from
    // the saved positions draws it.
    int probe_track(std::size_t first = 1) {
        int probed = 0;
        const Point cross = app.map.cross.at;
        for (const MapPosition& m : app.fix.saved.positions().subspan(first)) {
            const Point p = window_of(world_of(m));
            if (!in_view(p, 3) || (std::abs(p.x - cross.x) <= 10 && std::abs(p.y - cross.y) <= 10)) continue;
            EXPECT_EQ(pixel(p), saved()) << p.x << "," << p.y;
            ++probed;
        }
        return probed;
    }

    // The window pixels the cross stood on from the second logged fix, one entry per move.
    std::size_t distinct_steps() const {
        std::size_t steps = 0;
        Point last{-1, -1};
        for (const MapPosition& m : app.fix.saved.positions().subspan(1)) {
            const WorldPixel w = world_of(m);
            const Point p{w.x, w.y};
            if (steps == 0 || p != last) ++steps;
            last = p;
        }
        return steps;
    }
};

TEST_F(MapTrackTest, LoggedPositionsAreDrawnAndIndexedByTheirPixels) {
    walk(8, 0.0006);  // about 0.8 m a fix
    EXPECT_EQ(app.map.track.count, 7) << "the first logged fix only starts the heading";
    EXPECT_GE(probe_track(), 5);
    const Point first = window_of(world_of(app.fix.saved.positions()[0]));
    ASSERT_TRUE(in_view(first, 3));
    EXPECT_NE(pixel(first), saved());
    const auto ys = std::span(app.map.track.y_pixels).first(7);
    EXPECT_TRUE(std::is_sorted(ys.begin(), ys.end()));
}

TEST_F(MapTrackTest, FixesOnTheSamePixelAddOneIndexEntry) {
    app.settings.map_scale = 200;  // about a pixel a metre: steps of 3.7 cm share pixels
    start_map_run(app);
    walk(10, 0.00004);
    EXPECT_EQ(app.fix.saved.count(), 10);
    EXPECT_EQ(static_cast<std::size_t>(app.map.track.count), distinct_steps());
    EXPECT_LT(app.map.track.count, 10);
}

TEST_F(MapTrackTest, AScaleChangeKeepsTheLastPositionInPlaceAndRedrawsTheTrack) {
    walk(8, 0.0006);
    const MapPosition last = *app.fix.saved.last();
    const Point before = window_of(world_of(last));

    // As the map scale dialog leaves it: a map twice as wide.
    app.settings.map_scale = 20;
    app.map.zoom.pixels_per_unit = map_pixels_per_unit(map_side(app), app.settings.map_scale);
    redraw_map(app);

    EXPECT_EQ(window_of(world_of(last)), before);
    EXPECT_FALSE(app.map.cross.under_valid);
    EXPECT_EQ(app.map.track.count, 8);
    app.map.cross.at = {-100, -100};  // no cross on the redrawn picture
    EXPECT_GE(probe_track(0), 7);
    // The next fix draws the cross without putting back pixels of the old picture.
    sentence(gga(9, 0.0, 9 * 0.0006));
    EXPECT_TRUE(app.map.cross.under_valid);
    EXPECT_EQ(pixel(app.map.cross.at), current());
}

TEST_F(MapTrackTest, ACapturedReceiverStreamDrawsItsTrack) {
    app.settings.map_scale = 2;  // a standing receiver wanders by centimetres
    start_map_run(app);
    const std::vector<std::string> lines = capture_lines("neo-m8n.log");
    ASSERT_FALSE(lines.empty());
    bool logging_started = false;
    for (const std::string& line : lines) {
        sentence(line);
        if (!logging_started && app.map.drawn) {
            start_logging();
            logging_started = true;
        }
    }
    ASSERT_TRUE(logging_started);
    ASSERT_GT(app.fix.saved.count(), 0);
    EXPECT_GT(app.map.track.count, 0);
    EXPECT_LE(app.map.track.count, app.fix.saved.count());
    // Every indexed point in sight and clear of the cross is on the screen in the saved colour.
    const auto n = static_cast<std::size_t>(app.map.track.count);
    int probed = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Point p = window_of({app.map.track.x_pixels[i], app.map.track.y_pixels[i]});
        const Point cross = app.map.cross.at;
        if (!in_view(p, 3) || (std::abs(p.x - cross.x) <= 10 && std::abs(p.y - cross.y) <= 10)) continue;
        EXPECT_EQ(pixel(p), saved());
        ++probed;
    }
    EXPECT_GT(probed, 0);
}

TEST_F(MapViewTest, ARepaintOfTheWindowDrawsTheMapAgain) {
    station_fix(kOriginEast, kOriginNorth);
    show_position_file(app, PositionFileKind::External, file_of({{kOriginEast + 2.0, kOriginNorth + 2.0}}));
    const Point point = window_of(app.map.external.positions()[0].pixel);
    profile.invalidate();
    pump();
    EXPECT_EQ(pixel(point), external());
    EXPECT_EQ(pixel({137, 50}), grid());
    EXPECT_EQ(pixel({kCentre, kCentre}), current());
}

}  // namespace
}  // namespace zel

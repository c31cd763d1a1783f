// The whole logging screen in the map view after a walk of survey lines over a loaded table of
// targets, compared pixel for pixel with a reviewed picture: the grid, the targets, the track and
// the cross together, with the status line the fixes wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/app_state.h"
#include "app/map_view/map_drawing.h"
#include "display/logging_screen/logging_view.h"
#include "gps/fix/gps_fix.h"
#include "map/position_files/position_file_loader.h"
#include "tests/app/run/logging_screen_fixture.h"
#include "tests/support/golden.h"

namespace zel {
namespace {

constexpr double kLatitude = 44.0 + 4.139 / 60.0;
constexpr double kLongitude = 123.0 + 4.139 / 60.0;
constexpr double kMetresPerDegree = 1852.0 * 60.0;
const double kPi = std::acos(-1.0);

double degrees_north(double north_metres) { return kLatitude + north_metres / kMetresPerDegree; }
double degrees_east(double east_metres) {
    return kLongitude + east_metres / (kMetresPerDegree * std::cos(kLatitude * kPi / 180.0));
}

// A GGA sentence at the given offset in metres from the walk's origin.
std::string gga(int second, double east, double north) {
    const double lat = degrees_north(north);
    const double lon = degrees_east(east);
    const double lat_minutes = (lat - std::floor(lat)) * 60.0;
    const double lon_minutes = (lon - std::floor(lon)) * 60.0;
    char body[128];
    std::snprintf(body, sizeof body, "GPGGA,12%02d%02d.00,%02d%08.5f,N,%03d%08.5f,E,1,08,0.9,10.0,M,0.0,M,,",
                  second / 60, second % 60, static_cast<int>(lat), lat_minutes, static_cast<int>(lon), lon_minutes);
    unsigned sum = 0;
    for (const char* c = body; *c != '\0'; ++c) sum ^= static_cast<unsigned char>(*c);
    char sentence[160];
    std::snprintf(sentence, sizeof sentence, "$%s*%02X", body, sum);
    return sentence;
}

class MapViewGolden : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(screen.started, std::nullopt);
        AppState& a = app();
        a.settings.gps_enabled = 1;
        a.settings.gps_sentence_type = 1;
        a.settings.map_scale = 40;
        a.map.track.x_pixels.assign(2000, 0);
        a.map.track.y_pixels.assign(2000, 0);
        a.fix.saved.reserve(2000);
        a.run_status = {RunState::StandBy, true};
        start_fix_run(a.fix, 0.0f);
        start_map_run(a);
        screen.program.pump();
    }

    AppState& app() { return screen.app(); }

    void fix(double east, double north) {
        screen.program.clock.advance(1000);
        ASSERT_TRUE(app().run.gps.try_push(gga(m_second++, east, north), screen.program.clock.tick()));
        app().display.view.logging.send(device_message::GpsSentence);
        screen.program.pump();
    }

    // Targets in decimal degrees, longitude first, as a table from another survey would hold them.
    void load_targets() {
        const std::filesystem::path path = screen.root.path() / "targets.txt";
        std::ofstream out(path, std::ios::binary);
        const double targets[][2] = {{-6.0, 8.0}, {-2.5, 4.0}, {1.5, -3.0}, {4.0, 6.5}, {7.0, -8.0}, {9.5, 2.0}};
        for (const auto& [east, north] : targets) {
            char line[64];
            std::snprintf(line, sizeof line, "%.8f %.8f\r\n", degrees_east(east), degrees_north(north));
            out << line;
        }
        out.close();
        PositionLoadOptions options;
        options.units = static_cast<MapUnit>(app().settings.units);
        options.transform = map_view_transform(app());
        options.position_limit = 1000;
        PositionFileLoad load = load_ascii_file(path, AsciiTableSettings{}, options);
        ASSERT_TRUE(load.ok());
        ASSERT_EQ(load.positions.size(), 6u);
        show_position_file(app(), PositionFileKind::Ascii, std::move(load.positions));
        screen.program.pump();
    }

    test::LoggingScreen screen{{240, 320}, ViewMode::Map};

private:
    int m_second = 0;
};

TEST_F(MapViewGolden, AWalkOverLoadedTargetsOnPortraitQuarterVga) {
    fix(0.0, -10.0);
    ASSERT_TRUE(app().map.drawn);
    load_targets();
    begin_fix_logging(app().fix);
    app().run_status.state = RunState::Logging;
    repaint_logging_screen(app().display.view);
    // Four 20 m lines 3 m apart, walked back and forth at 0.75 m a fix; the walk stops on the
    // fifth line so that the cross stands apart from the track's turn.
    for (int line = 0; line < 5; ++line) {
        const int steps = line < 4 ? 27 : 10;
        for (int step = 0; step < steps; ++step) {
            const double along = step * 0.75;
            fix(line * 3.0, line % 2 == 0 ? -10.0 + along : 10.0 - along);
        }
    }
    EXPECT_GT(app().map.track.count, 100);
    EXPECT_TRUE(test::matches_golden(screen.screen(),
                                     std::string(ZEL_SOURCE_DIR) + "/tests/app/map_view/golden/walk_240x320.png"));
}

}  // namespace
}  // namespace zel

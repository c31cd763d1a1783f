/*
 * Makes the map-view picture: a headless GRAD601 program runs in a temporary root, is fed
 * simulated GPS fixes and a loaded target table, and its framebuffer is written as a PNG.
 * Positions are given in metres east and north of a fixed corner, and at_metres turns them into
 * degrees for both the GGA sentences and the target file. MapSession has to be driven in order:
 * start, a first fix, show_targets, start_logging, then the walk's fixes, then shoot. Root owns
 * the temporary directory and deletes it when it goes out of scope.
 */
#include "tools/screenshots/map_screenshots.h"

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "app/map_view/map_drawing.h"
#include "app/program.h"
#include "app/run/logging_window.h"
#include "display/logging_screen/logging_view.h"
#include "gps/fix/gps_fix.h"
#include "map/position_files/position_file_loader.h"
#include "platform/clock/clock.h"
#include "platform/gfx/png.h"
#include "tools/devsim/nmea_sentence.h"

namespace zel {
namespace {

constexpr double kLatitude = 44.0 + 4.139 / 60.0;
constexpr double kLongitude = 123.0 + 4.139 / 60.0;
// One minute of arc taken as one nautical mile, so a degree of latitude is 111120 m.
constexpr double kMetresPerDegree = 1852.0 * 60.0;

// The geographic position `east` and `north` metres from the survey's corner; a flat local
// projection is exact enough over a few tens of metres.
devsim::TrackPoint at_metres(double east, double north) {
    const double pi = std::acos(-1.0);
    const double latitude = kLatitude + north / kMetresPerDegree;
    // A metre east is worth fewer degrees than a metre north, by the cosine of the latitude. At
    // about 44.07° that cosine is about 0.719, so 1 m east comes to about 1.25e-5° of longitude,
    // against 9.0e-6° for 1 m north.
    const double longitude = kLongitude + east / (kMetresPerDegree * std::cos(kLatitude * pi / 180.0));
    return {latitude, longitude, east, north};
}

class MapSession {
public:
    MapSession(const std::filesystem::path& root, platform::Size screen) : m_root(root), m_clock(1000) {
        platform::CommandLine line;
        line.root = root.string();
        line.screen = screen;
        line.display = platform::DisplayChoice::Headless;
        m_program = std::make_unique<Program>(kGrad601Build, line, m_clock);
    }

    // A run in StandBy in the map view, as the run start leaves it with GPS on.
    bool start(std::string& error) {
        if (m_program->start(error)) return false;
        AppState& app = m_program->app();
        app.settings.gps_enabled = 1;
        app.settings.gps_sentence_type = 1;
        app.settings.map_scale = 40;
        app.display.view.mode = ViewMode::Map;
        // Buffers of 2000 entries, which is well above the 119 fixes the walk sends.
        app.map.track.x_pixels.assign(2000, 0);
        app.map.track.y_pixels.assign(2000, 0);
        app.fix.saved.reserve(2000);
        app.run_status = {RunState::StandBy, true};
        // The fix run is started before the map run, with the same StandBy state already set.
        start_fix_run(app.fix, 0.0f);
        start_map_run(app);
        app.display.view.logging.raise();
        app.display.view.logging.show();
        m_program->screen().pump();
        return true;
    }

    // One GGA sentence handed over as the GPS reader does: queued, then the device message.
    void fix(double east, double north) {
        AppState& app = m_program->app();
        devsim::FixInfo info;
        // Starts from 12:00:00 and moves on one second per fix, matching the 1000-tick clock step
        // below.
        info.time.seconds_of_day = 12 * 3600 + m_second++;
        std::string sentence = devsim::nmea_sentence(devsim::gga_body("GP", at_metres(east, north), info));
        while (!sentence.empty() && (sentence.back() == '\n' || sentence.back() == '\r')) sentence.pop_back();
        m_clock.advance(1000);
        // A sentence the queue refuses is dropped: the window gets no message for it and the
        // screen is not pumped.
        if (!app.run.gps.try_push(sentence, m_clock.tick())) return;
        app.display.view.logging.send(device_message::GpsSentence);
        m_program->screen().pump();
    }

    // A table of targets in decimal degrees, longitude first, loaded and shown as the ASCII
    // position-file command does.
    bool show_targets(std::string& error) {
        AppState& app = m_program->app();
        const std::filesystem::path path = m_root / "targets.txt";
        {
            std::ofstream out(path, std::ios::binary);
            // The east and north offsets in metres of six targets, spread over the same ±10 m
            // square that the walk covers.
            const double targets[][2] = {{-6.0, 8.0}, {-2.5, 4.0}, {1.5, -3.0}, {4.0, 6.5}, {7.0, -8.0}, {9.5, 2.0}};
            for (const auto& [east, north] : targets) {
                const devsim::TrackPoint p = at_metres(east, north);
                char line[64];
                // Eight decimals of a degree are well below a millimetre, so the targets load back
                // where they were placed.
                std::snprintf(line, sizeof line, "%.8f %.8f\r\n", p.longitude, p.latitude);
                out << line;
            }
        }
        PositionLoadOptions options;
        options.units = static_cast<MapUnit>(app.settings.units);
        // Taken after the first fix has already gone through the map, so the targets are placed
        // with the transform the view has at that point.
        options.transform = map_view_transform(app);
        options.position_limit = 1000;
        PositionFileLoad load = load_ascii_file(path, AsciiTableSettings{}, options);
        if (!load.ok()) {
            error = "cannot load the targets";
            return false;
        }
        show_position_file(app, PositionFileKind::Ascii, std::move(load.positions));
        m_program->screen().pump();
        return true;
    }

    void start_logging() {
        AppState& app = m_program->app();
        // Fix logging is begun before the run state switches to Logging and the logging screen is
        // repainted.
        begin_fix_logging(app.fix);
        app.run_status.state = RunState::Logging;
        repaint_logging_screen(app.display.view);
        m_program->screen().pump();
    }

    bool shoot(const std::filesystem::path& file) {
        const std::string error = platform::write_png(file.string(), m_program->screen().framebuffer());
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        return error.empty();
    }

private:
    std::filesystem::path m_root;
    platform::ManualClock m_clock;
    std::unique_ptr<Program> m_program;
    int m_second = 0;
};

class Root {
public:
    Root() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zel-shots-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) m_path = pattern;
    }
    ~Root() {
        std::error_code ignored;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace

bool shoot_map_view(platform::Size screen, const std::filesystem::path& out) {
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    Root root;
    MapSession session(root.path(), screen);
    std::string error;
    if (!session.start(error)) {
        std::fprintf(stderr, "%s: %s\n", size.c_str(), error.c_str());
        return false;
    }
    // The walk's starting point, given before the targets so the map has a fix to place them
    // against.
    session.fix(0.0, -10.0);
    if (!session.show_targets(error)) {
        std::fprintf(stderr, "%s: %s\n", size.c_str(), error.c_str());
        return false;
    }
    session.start_logging();
    // Four 20 m lines 3 m apart walked back and forth at 0.75 m a fix, and part of a fifth.
    for (int line = 0; line < 5; ++line) {
        const int steps = line < 4 ? 27 : 10;
        for (int step = 0; step < steps; ++step) {
            const double along = step * 0.75;
            // Even-numbered lines walk north and odd-numbered lines walk south, each 3 m further
            // east than the one before.
            session.fix(line * 3.0, line % 2 == 0 ? -10.0 + along : 10.0 - along);
        }
    }
    return session.shoot(out / ("map_view_" + size + ".png"));
}

}  // namespace zel

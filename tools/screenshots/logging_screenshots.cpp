// zel-screenshots OUTDIR: the GRAD601 logging window at each supported screen size, in Monitor
// and while logging a simulated line, written as OUTDIR/logging_<state>_<W>x<H>.png; and the map
// view after a simulated walk on the two quarter-VGA screens, as OUTDIR/map_view_<W>x<H>.png.
//
// The program runs in this process on the headless screen with a fresh device root; readings
// reach the logging window exactly as a reader hands them over (queued, then the device message).

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/app_state.h"
#include "app/program.h"
#include "app/run/logging_window.h"
#include "display/logging_screen/logging_view.h"
#include "platform/clock/clock.h"
#include "platform/gfx/png.h"
#include "platform/ui/screen.h"
#include "tools/devsim/grad601_sentence.h"
#include "tools/screenshots/map_screenshots.h"

namespace zel {
namespace {

// Every size gets its own fresh device root and program, and two pictures, Monitor and logging.
// The four sizes are the two quarter-VGA orientations and two larger screens.
constexpr platform::Size kScreens[] = {{240, 320}, {320, 240}, {480, 640}, {800, 480}};
// Only these two sizes also get a map picture, through shoot_map_view.
constexpr platform::Size kMapScreens[] = {{240, 320}, {320, 240}};
// Sets the spacing of the simulated time: each reading moves the clock on 1000 / 13 = 76 ms, by
// integer division, and its signal time on 1/13 s.
constexpr int kReadingsPerSecond = 13;
// 120 readings at 13 a second are about 9.2 s of logged line.
constexpr int kLineReadings = 120;

class Root {
public:
    // mkdtemp replaces the XXXXXX in place. If it fails, the path stays empty, and the destructor
    // then removes nothing.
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

// Keeps one program on the headless screen together with the manual clock it reads. The calls go
// in order: start, feed for Monitor, start_logging, feed again, shoot after each stage.
class Session {
public:
    Session(const Root& root, platform::Size screen) : m_clock(1000) {
        platform::CommandLine line;
        line.root = root.path().string();
        line.screen = screen;
        line.display = platform::DisplayChoice::Headless;
        m_program = std::make_unique<Program>(kGrad601Build, line, m_clock);
    }

    bool start(std::string& error) {
        if (m_program->start(error)) return false;
        AppState& app = m_program->app();
        app.settings.sensors = 2;
        // A run with GPS on starts in the map; these pictures show the profile.
        app.display.view.mode = ViewMode::Profile;
        app.display.view.logging.raise();
        app.display.view.logging.show();
        m_program->screen().pump();
        return true;
    }

    // m_reading carries on across calls, so the second feed continues the signal where the Monitor
    // feed stopped rather than restarting at time zero.
    void feed(int readings, std::mt19937& random) {
        AppState& app = m_program->app();
        const devsim::Grad601Signal signal{2, 300.0, 1700.0, 40.0, 6.0};
        for (int i = 0; i < readings; ++i, ++m_reading) {
            const double seconds = static_cast<double>(m_reading) / kReadingsPerSecond;
            const devsim::Grad601Reading r = devsim::grad601_reading(signal, seconds, random);
            std::string sentence = devsim::pbar_sentence(r.sensor1, r.sensor2, signal.sensors);
            while (!sentence.empty() && (sentence.back() == '\n' || sentence.back() == '\r')) sentence.pop_back();
            m_clock.advance(1000 / kReadingsPerSecond);
            // When the queue refuses a sentence, the window gets no message and no pump for it,
            // but the clock and reading count have still moved on.
            if (!app.run.instrument.try_push(sentence, m_clock.tick())) continue;
            app.display.view.logging.post(device_message::Grad601Sentence);
            m_program->screen().pump();
        }
    }

    bool start_logging(const Root& root) {
        AppState& app = m_program->app();
        // The data file sits inside the temporary root, so it is removed along with the root when
        // the run is over.
        if (!app.data_file.open_for_append(root.path() / "ZEL00001.601")) return false;
        app.run_status = {RunState::Logging, true};
        repaint_logging_screen(app.display.view);
        m_program->screen().pump();
        return true;
    }

    // Whether the write failed is told only by a non-empty error string, which is also printed.
    bool shoot(const std::filesystem::path& file) {
        const std::string error = platform::write_png(file.string(), m_program->screen().framebuffer());
        if (!error.empty()) std::fprintf(stderr, "%s\n", error.c_str());
        return error.empty();
    }

private:
    platform::ManualClock m_clock;
    std::unique_ptr<Program> m_program;
    int m_reading = 0;
};

bool shoot_screen(platform::Size screen, const std::filesystem::path& out) {
    const std::string size = std::to_string(screen.width) + "x" + std::to_string(screen.height);
    Root root;
    Session session(root, screen);
    std::string error;
    if (!session.start(error)) {
        std::fprintf(stderr, "%s: %s\n", size.c_str(), error.c_str());
        return false;
    }
    // Seeded again for each screen, so every size is shown the same readings.
    std::mt19937 random(601);
    // Three readings are enough to put values on the Monitor screen before the first picture.
    session.feed(3, random);
    if (!session.shoot(out / ("logging_monitor_" + size + ".png"))) return false;
    if (!session.start_logging(root)) {
        std::fprintf(stderr, "%s: cannot open a data file\n", size.c_str());
        return false;
    }
    session.feed(kLineReadings, random);
    return session.shoot(out / ("logging_line_" + size + ".png"));
}

}  // namespace
}  // namespace zel

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zel-screenshots OUTDIR\n");
        return 2;
    }
    bool ok = true;
    // `&& ok` sits on the right so that every size is still shot after an earlier one has failed.
    for (const zel::platform::Size screen : zel::kScreens) ok = zel::shoot_screen(screen, argv[1]) && ok;
    for (const zel::platform::Size screen : zel::kMapScreens) ok = zel::shoot_map_view(screen, argv[1]) && ok;
    // Exits with 1 when any picture failed and 2 for a wrong argument count.
    return ok ? 0 : 1;
}

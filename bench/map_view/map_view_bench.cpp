// The map view's cost per fix with a full four-hour track, on the headless screen at two screen
// sizes: the cross moved, the view scrolled where the walk reaches an edge, the sensor's point
// indexed. And the whole map drawn again, as after a scale change.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "app/program.h"
#include "map/map_view/map_drawing.h"
#include "map/map_view/map_points.h"
#include "platform/clock/clock.h"
#include "platform/ui/screen.h"

namespace zel {
namespace {

class BenchRoot {
public:
    BenchRoot() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "cannot create a temporary folder\n");
            std::exit(2);
        }
        m_path = pattern;
    }
    ~BenchRoot() {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::unique_ptr<Program> started_program(const BenchRoot& root, platform::Size screen, const platform::Clock& clock) {
    platform::CommandLine line;
    line.root = root.path().string();
    line.screen = screen;
    line.display = platform::DisplayChoice::Headless;
    auto program = std::make_unique<Program>(kGrad601Build, line, clock);
    std::string error;
    if (program->start(error)) {
        std::fprintf(stderr, "start failed: %s\n", error.c_str());
        std::exit(2);
    }
    program->screen().pump();
    return program;
}

// Survey lines 20 m long, 0.5 m apart, walked back and forth at 0.75 m a fix.
MapPosition walk(int fix) {
    constexpr int kPerLine = 27;
    const int line = fix / kPerLine;
    const double along = (fix % kPerLine) * 0.75;
    return {line * 0.5, line % 2 == 0 ? along : 20.0 - along};
}

// A logging run in the map view with `count` positions already saved and indexed.
bool prepare_run(Program& program, int count) {
    AppState& app = program.app();
    app.view.logging.raise();
    app.view.logging.show();
    app.view.mode = ViewMode::Map;
    app.settings.map_scale = 30;
    app.control.track.x_pixels.assign(14600, 0);
    app.control.track.y_pixels.assign(14600, 0);
    app.fix.saved.reserve(14400);
    start_map_run(app);
    app.fix.current.origin = walk(0);
    for (int i = 0; i < count; ++i) app.fix.saved.append(walk(i));
    rebuild_track_index(app);
    program.screen().pump();
    app.run_status = {RunState::Logging, true};
    app.fix.offset_state = OffsetState::FirstFix;
    return !program.screen().painter(app.view.profile).clip_rect().empty();
}

void BM_MapPointWithFullTrack(benchmark::State& state) {
    BenchRoot root;
    platform::ManualClock clock(1000);
    const platform::Size screen{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    std::unique_ptr<Program> program = started_program(root, screen, clock);
    AppState& app = program->app();
    if (!prepare_run(*program, 14000)) {
        state.SkipWithError("the profile window is covered: nothing would be drawn");
        return;
    }
    int fix = 14000;
    for (auto _ : state) {
        const MapPosition at = walk(fix++ % 14000);
        draw_map_point(app, at, at);
        // The index holds what a run can hold; further points only move the cross.
        if (app.control.track.count >= 14400) app.control.track.count = 14000;
    }
    benchmark::DoNotOptimize(program->screen().framebuffer().pixel(10, 10));
}
BENCHMARK(BM_MapPointWithFullTrack)->Args({240, 320})->Args({480, 640})->Unit(benchmark::kMicrosecond);

void BM_RedrawMapWithFullTrack(benchmark::State& state) {
    BenchRoot root;
    platform::ManualClock clock(1000);
    std::unique_ptr<Program> program = started_program(root, {240, 320}, clock);
    AppState& app = program->app();
    if (!prepare_run(*program, 14400)) {
        state.SkipWithError("the profile window is covered: nothing would be drawn");
        return;
    }
    for (auto _ : state) redraw_map(app);
    benchmark::DoNotOptimize(program->screen().framebuffer().pixel(10, 10));
}
BENCHMARK(BM_RedrawMapWithFullTrack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zel

BENCHMARK_MAIN();

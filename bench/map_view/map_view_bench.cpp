// The map view's cost per fix with a full four-hour track, on the headless screen at two screen
// sizes: the cross moved, the view scrolled where the walk reaches an edge, the sensor's point
// indexed. The whole map drawn again, as after a scale change, with the track alone and with a
// position file of 10,000 targets beside it. And a whole GGA sentence through the fix handler
// while logging in the map view: values, status fields, speed bar and the map point.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/map_view/map_drawing.h"
#include "app/map_view/map_points.h"
#include "app/program.h"
#include "app/run/fix_handlers.h"
#include "app/run/logging_window.h"
#include "bench/support/bench_program.h"
#include "gps/fix/gps_fix.h"
#include "platform/clock/clock.h"
#include "platform/ui/screen.h"
#include "tools/devsim/nmea_sentence.h"

namespace zel {
namespace {

using bench::BenchRoot;
using bench::started_program;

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
    app.display.view.logging.raise();
    app.display.view.logging.show();
    app.display.view.mode = ViewMode::Map;
    app.settings.map_scale = 30;
    app.map.track.x_pixels.assign(14600, 0);
    app.map.track.y_pixels.assign(14600, 0);
    app.fix.saved.reserve(14400);
    start_map_run(app);
    app.fix.current.origin = walk(0);
    for (int i = 0; i < count; ++i) app.fix.saved.append(walk(i));
    rebuild_track_index(app);
    program.screen().pump();
    app.run_status = {RunState::Logging, true};
    app.fix.offset_state = OffsetState::Placed;
    return !program.screen().painter(app.display.view.profile).clip_rect().empty();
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
        if (app.map.track.count >= 14400) app.map.track.count = 14000;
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

// A target every 0.3 m over a 30 m square around the last position, where the view stands: the
// whole view covered.
ExternalPositions targets(const AppState& app) {
    constexpr int kSide = 100;
    ExternalPositions file(Thinning{kSide * kSide, kSide * kSide, 1});
    const MapPosition origin = *app.fix.saved.last();
    const MapTransform transform = map_view_transform(app);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
            file.keep(origin.x - 15.0 + column * 0.3, origin.y - 15.0 + row * 0.3, transform);
    file.finish();
    return file;
}

void BM_RedrawMapWithTrackAndPositionFile(benchmark::State& state) {
    BenchRoot root;
    platform::ManualClock clock(1000);
    std::unique_ptr<Program> program = started_program(root, {240, 320}, clock);
    AppState& app = program->app();
    if (!prepare_run(*program, 14400)) {
        state.SkipWithError("the profile window is covered: nothing would be drawn");
        return;
    }
    show_position_file(app, PositionFileKind::Ascii, targets(app));
    int in_view = 0;
    for (const ExternalPosition& t : app.map.external.positions()) {
        const ViewWindow& v = app.map.view;
        if (t.pixel.x >= v.left && t.pixel.x <= v.right && t.pixel.y >= v.top && t.pixel.y <= v.bottom) ++in_view;
    }
    if (app.map.external.size() != 10000 || in_view < 9000) {
        state.SkipWithError("the targets do not cover the view");
        return;
    }
    for (auto _ : state) redraw_map(app);
    benchmark::DoNotOptimize(program->screen().framebuffer().pixel(10, 10));
}
BENCHMARK(BM_RedrawMapWithTrackAndPositionFile)->Unit(benchmark::kMillisecond);

// The GGA sentence of fix `n` of the walk, one second apart, near 44 deg N 123 deg E.
std::string walk_sentence(int n) {
    constexpr double kMetresPerDegree = 1852.0 * 60.0;
    const double latitude = 44.07;
    const double pi = std::acos(-1.0);
    const MapPosition m = walk(n);
    devsim::TrackPoint p{latitude + m.y / kMetresPerDegree,
                         123.07 + m.x / (kMetresPerDegree * std::cos(latitude * pi / 180.0)), m.x, m.y};
    devsim::FixInfo info;
    info.time.seconds_of_day = 6 * 3600 + n;
    std::string sentence = devsim::nmea_sentence(devsim::gga_body("GP", p, info));
    while (!sentence.empty() && (sentence.back() == '\n' || sentence.back() == '\r')) sentence.pop_back();
    return sentence;
}

// Hands a sentence over as the GPS reader and the sentence handler do, then handles the fix.
void handle(AppState& app, const std::string& sentence, platform::ManualClock& clock) {
    clock.advance(1000);
    app.run.gps.try_push(sentence, clock.tick());
    app.run.gps.pop(app.gps.sentence);
    handle_gps_position(app);
}

// The track is walked up to 13,000 fixes before timing; the timed fixes carry it towards the
// four-hour reservation of 14,400 without reaching it, so every one is saved and drawn.
constexpr int kWalkedBefore = 13000;
constexpr int kTimedFixes = 1000;

void BM_GgaFixWithMapDrawing(benchmark::State& state) {
    BenchRoot root;
    platform::ManualClock clock(1000);
    std::unique_ptr<Program> program = started_program(root, {240, 320}, clock);
    AppState& app = program->app();
    app.settings.gps_enabled = 1;
    app.settings.gps_sentence_type = 1;
    if (!prepare_run(*program, 0)) {
        state.SkipWithError("the profile window is covered: nothing would be drawn");
        return;
    }
    app.run_status = {RunState::StandBy, true};
    start_fix_run(app.fix, 0.0f);
    start_map_run(app);
    std::vector<std::string> sentences;
    for (int n = 0; n < kWalkedBefore + kTimedFixes + 1; ++n) sentences.push_back(walk_sentence(n));
    handle(app, sentences[0], clock);
    begin_fix_logging(app.fix);
    app.run_status.state = RunState::Logging;
    for (int n = 1; n <= kWalkedBefore; ++n) handle(app, sentences[static_cast<std::size_t>(n)], clock);
    if (!app.map.drawn || app.fix.saved.count() != kWalkedBefore) {
        state.SkipWithError("the walk was not saved fix by fix");
        return;
    }
    std::size_t next = kWalkedBefore + 1;
    for (auto _ : state) handle(app, sentences[next++], clock);
    if (app.fix.saved.count() != kWalkedBefore + kTimedFixes) state.SkipWithError("a timed fix was not saved");
    benchmark::DoNotOptimize(program->screen().framebuffer().pixel(10, 10));
}
BENCHMARK(BM_GgaFixWithMapDrawing)->Iterations(kTimedFixes)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel

BENCHMARK_MAIN();

// Rebuilding the profile window from the end of a large data file on the headless logging
// screen: the erase and grid repaint, the file read backwards to the window's left edge, and
// the traces drawn. The cost must follow the window's width, not the file's size, so each
// screen size is timed against a 1 MB and a 100 MB file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "app/run/screen_windows.h"
#include "bench/profile_rebuild/survey_file.h"
#include "bench/support/bench_program.h"
#include "core/records/record.h"
#include "core/run/run_state.h"
#include "display/logging_screen/logging_view.h"
#include "display/logging_screen/profile_painting.h"
#include "instruments/profile_rebuild/profile_rebuild.h"
#include "platform/clock/clock.h"
#include "platform/ui/screen.h"

namespace zel::bench {
namespace {

constexpr std::uint64_t kMegabyte = 1'000'000;

std::size_t readings_found(const std::vector<TraceSegment>& segments) {
    std::size_t n = 0;
    for (const TraceSegment& s : segments) n += s.count;
    return n;
}

// The column of the oldest point drawn; the rebuild went as far as the window when it is at the
// left edge, two pixels a reading.
int leftmost_x(const std::vector<TraceSegment>& segments) {
    int x = std::numeric_limits<int>::max();
    for (const TraceSegment& s : segments)
        for (const auto& channel : s.channels)
            for (const RebuildPoint& p : channel) x = std::min(x, p.x);
    return x;
}

// Arguments: screen width, screen height, file size in MB.
void BM_ProfileRebuildFromFileEnd(benchmark::State& state) {
    const std::filesystem::path& file = survey_file(static_cast<std::uint64_t>(state.range(2)) * kMegabyte);
    if (file.empty()) {
        state.SkipWithError("the survey file could not be written");
        return;
    }
    BenchRoot root;
    platform::ManualClock clock(1000);
    platform::CommandLine line;
    line.root = root.path().string();
    line.screen = {static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    line.display = platform::DisplayChoice::Headless;
    Program program(kGrad601Build, line, clock);
    std::string error;
    if (program.start(error)) {
        state.SkipWithError(("the program did not start: " + error).c_str());
        return;
    }
    AppState& app = program.app();
    app.settings.sensors = 2;
    app.display.view.mode = ViewMode::Profile;
    app.display.view.logging.raise();
    app.display.view.logging.show();
    if (!app.data_file.open_for_append(file)) {
        state.SkipWithError("the survey file could not be opened");
        return;
    }
    app.run_status = {RunState::Logging, true};
    program.screen().pump();
    if (program.screen().painter(app.display.view.profile).clip_rect().empty()) {
        state.SkipWithError("the profile window is covered: nothing would be drawn");
        return;
    }
    const std::vector<TraceSegment> segments = rebuilt_segments(app);
    const std::size_t found = readings_found(segments);
    if (leftmost_x(segments) > 1) {
        state.SkipWithError("the file does not fill the window");
        return;
    }
    for (auto _ : state) {
        rebuild_profile(app);
        benchmark::DoNotOptimize(program.screen().framebuffer().pixel(10, 10));
    }
    state.counters["readings_drawn"] = static_cast<double>(found);
    state.counters["file_MB"] = static_cast<double>(std::filesystem::file_size(file)) / kMegabyte;
    app.data_file.close();
}
BENCHMARK(BM_ProfileRebuildFromFileEnd)
    ->ArgNames({"w", "h", "MB"})
    ->Args({240, 320, 1})
    ->Args({240, 320, 100})
    ->Args({480, 640, 1})
    ->Args({480, 640, 100})
    ->Unit(benchmark::kMicrosecond);

// The file read alone, without the screen: how much of the rebuild is reading backwards.
// Arguments: the newest reading's column, file size in MB.
void BM_ProfileReadFromFileEnd(benchmark::State& state) {
    const std::filesystem::path& file = survey_file(static_cast<std::uint64_t>(state.range(1)) * kMegabyte);
    if (file.empty()) {
        state.SkipWithError("the survey file could not be written");
        return;
    }
    const RebuildFamily family =
        grad601_rebuild_family(2, RowScale{2000.0f, 0.1f}, record_length(InstrumentType::Grad601));
    RebuildView view;
    view.sample_x = static_cast<int>(state.range(0));
    view.shown[0] = view.shown[1] = true;
    std::size_t found = 0;
    for (auto _ : state) {
        const std::vector<TraceSegment> segments =
            rebuild_profile(file, record_length(InstrumentType::Grad601), family, view);
        found = readings_found(segments);
        benchmark::DoNotOptimize(segments.data());
    }
    state.counters["readings_read"] = static_cast<double>(found);
}
BENCHMARK(BM_ProfileReadFromFileEnd)
    ->ArgNames({"x", "MB"})
    ->Args({167, 100})
    ->Args({333, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

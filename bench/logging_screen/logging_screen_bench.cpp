// Start-up and profile costs of the program on the headless screen: start to the first painted
// start screen with the memory it then holds, and one live profile step at two screen sizes.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/app_state.h"
#include "app/program.h"
#include "app/run/logging_window.h"
#include "bench/support/bench_program.h"
#include "display/logging_screen/profile_painting.h"
#include "platform/clock/clock.h"
#include "platform/ui/screen.h"

namespace zel {
namespace {

using bench::BenchRoot;
using bench::started_program;

// Resident set size of this process in MB, from the kernel's own account.
double resident_mb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0.0;
}

// Construction, fonts, settings, classes, the main and logging windows, and the paint of the
// start screen. Tearing the program down is not counted.
void BM_StartToStartScreen(benchmark::State& state) {
    BenchRoot root;
    platform::ManualClock clock(1000);
    double rss = 0.0;
    for (auto _ : state) {
        std::unique_ptr<Program> program = started_program(root, {240, 320}, clock);
        benchmark::DoNotOptimize(program->screen().framebuffer().pixel(120, 160));
        state.PauseTiming();
        rss = resident_mb();
        program.reset();
        state.ResumeTiming();
    }
    state.counters["rss_MB"] = rss;
}
// The first start in the process pays for the font lookup caches too; the later ones show the
// program's own share.
BENCHMARK(BM_StartToStartScreen)->Name("BM_FirstStartInProcess")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartToStartScreen)->Unit(benchmark::kMillisecond);

// One reading's move of the profile: copy, three erased columns, grid, one segment per channel.
void BM_ProfileStep(benchmark::State& state) {
    BenchRoot root;
    platform::ManualClock clock(1000);
    const platform::Size screen{static_cast<int>(state.range(0)), static_cast<int>(state.range(1))};
    std::unique_ptr<Program> program = started_program(root, screen, clock);
    AppState& app = program->app();
    app.settings.sensors = 2;
    // Created before the main window's buttons, the logging window must come above them.
    app.display.view.logging.raise();
    app.display.view.logging.show();
    program->screen().pump();
    if (program->screen().painter(app.display.view.profile).clip_rect().empty()) {
        state.SkipWithError("the profile window is covered: nothing would be drawn");
        return;
    }
    const int height = app.display.layout.profile.height;
    int row = 0;
    for (auto _ : state) {
        platform::Painter p = program->screen().painter(app.display.view.profile);
        row = (row + 7) % height;
        const std::array<int, 2> rows{row, height - row};
        draw_profile_step(p, app, app.display, rows);
    }
    benchmark::DoNotOptimize(program->screen().framebuffer().pixel(10, 10));
}
BENCHMARK(BM_ProfileStep)->Args({240, 320})->Args({480, 640})->Unit(benchmark::kMicrosecond);

// One GRAD601 reading while logging, from the posted device message to the last field drawn:
// parse, the sentence records appended to the data file, station, profile step, fields, bars.
void BM_Grad601ReadingWhileLogging(benchmark::State& state) {
    BenchRoot root;
    platform::ManualClock clock(1000);
    std::unique_ptr<Program> program = started_program(root, {240, 320}, clock);
    AppState& app = program->app();
    app.settings.sensors = 2;
    app.display.view.mode = ViewMode::Profile;
    app.display.view.logging.raise();
    app.display.view.logging.show();
    if (!app.data_file.open_for_append(root.path() / "BENCH.601")) {
        state.SkipWithError("cannot open a data file");
        return;
    }
    app.run_status = {RunState::Logging, true};
    program->screen().pump();
    int i = 0;
    for (auto _ : state) {
        const std::string sentence =
            "$PBAR," + std::to_string(900 + i % 200) + ".5," + std::to_string(1100 - i % 150) + ".25";
        ++i;
        if (!app.run.instrument.try_push(sentence, clock.tick())) {
            state.SkipWithError("the sentence ring is full");
            return;
        }
        app.display.view.logging.post(device_message::Grad601Sentence);
        program->screen().pump();
    }
    app.data_file.close();
}
BENCHMARK(BM_Grad601ReadingWhileLogging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel

BENCHMARK_MAIN();

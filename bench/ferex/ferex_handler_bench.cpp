// One Ferex frame through the family's handler while Logging in the profile view with a data
// file open: taken off the instrument ring, converted, recorded, and drawn on the headless screen
// (station, the probe's profile segment and the step once a cycle, its field and its bar, and the
// whole bar window every twentieth frame).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "bench/support/bench_program.h"
#include "core/run/run_state.h"
#include "instruments/ferex/ferex_family.h"
#include "platform/clock/clock.h"
#include "platform/ui/screen.h"
#include "tools/devsim/ferex_frame.h"

namespace zel {
namespace {

using bench::BenchRoot;
using bench::started_program;

// Four probes in turn, their values swinging so that the profile and the bars move.
std::vector<std::string> probe_frames(std::size_t count) {
    const devsim::FerexSignal signal;
    std::vector<std::string> frames;
    for (std::size_t n = 0; n < count; ++n) {
        const int probe = static_cast<int>(n % 4) + 1;
        frames.push_back(devsim::ferex_frame(probe, devsim::ferex_counts(signal, probe, n / 4, n * 0.05)));
    }
    return frames;
}

void BM_FerexFrameWhileLogging(benchmark::State& state) {
    BenchRoot root;
    platform::ManualClock clock(1000);
    std::unique_ptr<Program> program = started_program(root, {240, 320}, clock, kFerexBuild);
    AppState& app = program->app();
    app.display.view.mode = ViewMode::Profile;
    // Created before the main window's buttons, the logging window must come above them.
    app.display.view.logging.raise();
    app.display.view.logging.show();
    program->screen().pump();
    if (program->screen().painter(app.display.view.profile).clip_rect().empty()) {
        state.SkipWithError("the profile window is covered: nothing would be drawn");
        return;
    }
    if (!app.data_file.open_for_append(root.path() / "BENCH.FRX")) {
        state.SkipWithError("cannot open a data file");
        return;
    }
    app.run_status = {RunState::Logging, true};
    const std::vector<std::string> frames = probe_frames(400);
    std::size_t next = 0;
    const int recorded_before = app.counters.reading_counter;
    for (auto _ : state) {
        if (!app.run.instrument.try_push(frames[next++ % frames.size()], clock.tick())) {
            state.SkipWithError("the instrument ring is full");
            break;
        }
        kFerexFamily.handle_sentence(app, app.display, app.display.view.logging);
    }
    if (app.counters.reading_counter - recorded_before != static_cast<int>(state.iterations()))
        state.SkipWithError("not every frame was recorded");
    app.data_file.close();
}
BENCHMARK(BM_FerexFrameWhileLogging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel

BENCHMARK_MAIN();

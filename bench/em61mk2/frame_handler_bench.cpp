// One EM61-MK2 frame through the family's handler while Logging with a data file open: taken off
// the instrument ring, decoded against the normalised reference, recorded, and drawn on the
// headless screen (station, profile step, battery, marker, four fields and bars).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "bench/support/bench_program.h"
#include "core/run/run_state.h"
#include "instruments/em61mk2/em61mk2_family.h"
#include "instruments/em61mk2/em61mk2_framer.h"
#include "platform/clock/clock.h"
#include "platform/ui/screen.h"
#include "tools/devsim/triggered_instrument.h"

namespace zel {
namespace {

using bench::BenchRoot;
using bench::started_program;

// Frames as the reader hands them over (13 data bytes and the first 0x7F), their values swinging
// so that the profile moves.
std::vector<std::string> handed_over_frames(std::size_t count) {
    devsim::TriggeredSignal signal;
    std::mt19937 random(1);
    std::vector<std::string> frames;
    for (std::size_t n = 0; n < count; ++n) {
        const double swing = std::sin(static_cast<double>(n) * 0.05);
        frames.push_back(devsim::em61mk2_frame(signal, n, swing, random).substr(0, kEm61Mk2FrameSize));
    }
    return frames;
}

void BM_Em61Mk2FrameWhileLogging(benchmark::State& state) {
    BenchRoot root;
    platform::ManualClock clock(1000);
    std::unique_ptr<Program> program = started_program(root, {240, 320}, clock, kEm61Mk2Build);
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
    const std::vector<std::string> frames = handed_over_frames(256);
    std::size_t next = 0;
    const auto handle_next = [&] {
        if (!app.run.instrument.try_push(frames[next++ % frames.size()], clock.tick())) return false;
        kEm61Mk2Family.handle_sentence(app, app.display, app.display.view.logging);
        return true;
    };
    // The run start's normalisation, through the same handler.
    app.em61.phase = InstrumentPhase::Normalising;
    app.em61.references.restart();
    for (int i = 0; i < 200 && app.em61.phase != InstrumentPhase::Measuring; ++i) handle_next();
    if (app.em61.phase != InstrumentPhase::Measuring) {
        state.SkipWithError("the normalisation did not end");
        return;
    }
    if (!app.data_file.open_for_append(root.path() / "BENCH.P61")) {
        state.SkipWithError("cannot open a data file");
        return;
    }
    app.run_status = {RunState::Logging, true};
    const int recorded_before = app.counters.reading_counter;
    for (auto _ : state) {
        if (!handle_next()) {
            state.SkipWithError("the instrument ring is full");
            break;
        }
    }
    if (app.counters.reading_counter - recorded_before != static_cast<int>(state.iterations()))
        state.SkipWithError("not every frame was recorded");
    app.data_file.close();
}
BENCHMARK(BM_Em61Mk2FrameWhileLogging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel

BENCHMARK_MAIN();

// One EM61-MK2 frame through the family's handler while Logging with a data file open: taken off
// the instrument ring, decoded against the normalised reference, recorded, and drawn on the
// headless screen (station, profile step, battery, marker, four fields and bars).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/support/handler_bench.h"
#include "instruments/em61mk2/em61mk2_family.h"
#include "instruments/em61mk2/em61mk2_framer.h"
#include "tools/devsim/triggered_instrument.h"

namespace zel::bench {
namespace {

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
    HandlerBench bench(kEm61Mk2Build, kEm61Mk2Family);
    if (const std::string error = bench.show_logging_window(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::vector<std::string> frames = handed_over_frames(256);
    // The run start's normalisation, through the same handler.
    AppState& app = bench.app();
    app.em61.phase = InstrumentPhase::Normalising;
    app.em61.references.restart();
    for (int i = 0; i < 200 && app.em61.phase != InstrumentPhase::Measuring; ++i) bench.hand_over_next(frames);
    if (app.em61.phase != InstrumentPhase::Measuring) {
        state.SkipWithError("the normalisation did not end");
        return;
    }
    bench.measure(state, "BENCH.P61", frames, "frame");
}
BENCHMARK(BM_Em61Mk2FrameWhileLogging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

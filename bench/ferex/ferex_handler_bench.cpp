// One Ferex frame through the family's handler while Logging in the profile view with a data
// file open: taken off the instrument ring, converted, recorded, and drawn on the headless screen
// (station, the probe's profile segment and the step once a cycle, its field and its bar, and the
// whole bar window every twentieth frame).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/handler_bench.h"
#include "instruments/ferex/ferex_family.h"
#include "tools/devsim/ferex_frame.h"

namespace zel::bench {
namespace {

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
    HandlerBench bench(kFerexBuild, kFerexFamily);
    if (const std::string error = bench.show_logging_window(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench.measure(state, "BENCH.FRX", probe_frames(400), "frame");
}
BENCHMARK(BM_FerexFrameWhileLogging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

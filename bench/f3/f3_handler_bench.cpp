// One F3 sentence through the family's handler while Logging with a data file open: taken off the
// instrument ring, recorded, and drawn on the headless screen (station, profile step, marker,
// reading fields and bars).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/handler_bench.h"
#include "core/catalogue/catalogue.h"
#include "instruments/f3/f3_family.h"
#include "tools/devsim/f3_frame.h"

namespace zel::bench {
namespace {

// Sentences as the reader hands them over, their values swinging so that the profile moves.
std::vector<std::string> handed_over_sentences(std::size_t count) {
    std::vector<std::string> sentences;
    for (std::size_t n = 0; n < count; ++n) {
        const auto [channel1, channel2] = devsim::f3_values(n);
        sentences.push_back("T" + devsim::f3_frame(channel1, channel2));
    }
    return sentences;
}

void BM_F3SentenceWhileLogging(benchmark::State& state) {
    HandlerBench bench(kEm61F3Build, kMineLabF3Family);
    bench.app().settings.em61mk2_type = kEm61Mk2TypeMineLabF3;
    if (const std::string error = bench.show_logging_window(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench.measure(state, "BENCH.P61", handed_over_sentences(256), "sentence");
}
BENCHMARK(BM_F3SentenceWhileLogging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

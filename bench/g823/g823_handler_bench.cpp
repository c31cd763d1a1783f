// One G823 sentence through the family's handler while Logging with a data file open: taken off
// the instrument ring, decoded, recorded as its sentence records, and drawn on the headless
// screen (station, profile step, marker, a value and a signal field per sensor, bars).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/support/handler_bench.h"
#include "display/logging_screen/logging_view.h"
#include "instruments/g823/g823_family.h"
#include "tools/devsim/g823_sentence.h"

namespace zel::bench {
namespace {

// Sentences as the reader hands them over: "T" in place of the "$", no CR LF; values swinging
// across the profile so that it moves.
std::vector<std::string> handed_over_sentences(int sensors, std::size_t count) {
    devsim::G823Signal signal;
    signal.sensors = sensors;
    signal.minimum = 35000.0;
    signal.maximum = 75000.0;
    std::mt19937 random(1);
    std::vector<std::string> sentences;
    for (std::size_t n = 0; n < count; ++n) {
        std::string s = devsim::g823_sentence(devsim::g823_blocks(signal, n, static_cast<double>(n) * 0.1, random));
        sentences.push_back("T" + s.substr(1, s.size() - 3));
    }
    return sentences;
}

void BM_G823SentenceWhileLogging(benchmark::State& state) {
    const int sensors = static_cast<int>(state.range(0));
    HandlerBench bench(kG823Build, kG823Family);
    AppState& app = bench.app();
    app.settings.sensors = sensors;
    lay_out_g823_fields(app.display.view, app.screen, sensors);
    if (const std::string error = bench.show_logging_window(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench.measure(state, "BENCH.823", handed_over_sentences(sensors, 256), "sentence");
}
BENCHMARK(BM_G823SentenceWhileLogging)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

// One F3 sentence through the family's handler while Logging with a data file open: taken off the
// instrument ring, recorded, and drawn on the headless screen (station, profile step, marker,
// reading fields and bars).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "bench/support/bench_program.h"
#include "core/catalogue/catalogue.h"
#include "core/run/run_state.h"
#include "instruments/f3/f3_decoder.h"
#include "instruments/f3/f3_family.h"
#include "platform/clock/clock.h"
#include "platform/ui/screen.h"
#include "tools/devsim/f3_frame.h"

namespace zel {
namespace {

using bench::BenchRoot;
using bench::started_program;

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
    BenchRoot root;
    platform::ManualClock clock(1000);
    std::unique_ptr<Program> program = started_program(root, {240, 320}, clock, kEm61F3Build);
    AppState& app = program->app();
    app.settings.em61mk2_type = kEm61Mk2TypeMineLabF3;
    app.display.view.mode = ViewMode::Profile;
    // Created before the main window's buttons, the logging window must come above them.
    app.display.view.logging.raise();
    app.display.view.logging.show();
    program->screen().pump();
    if (program->screen().painter(app.display.view.profile).clip_rect().empty()) {
        state.SkipWithError("the profile window is covered: nothing would be drawn");
        return;
    }
    if (!app.data_file.open_for_append(root.path() / "BENCH.P61")) {
        state.SkipWithError("cannot open a data file");
        return;
    }
    app.run_status = {RunState::Logging, true};
    const std::vector<std::string> sentences = handed_over_sentences(256);
    std::size_t next = 0;
    const int recorded_before = app.counters.reading_counter;
    for (auto _ : state) {
        if (!app.run.instrument.try_push(sentences[next++ % sentences.size()], clock.tick())) {
            state.SkipWithError("the instrument ring is full");
            break;
        }
        kMineLabF3Family.handle_sentence(app, app.display, app.display.view.logging);
    }
    if (app.counters.reading_counter - recorded_before != static_cast<int>(state.iterations()))
        state.SkipWithError("not every sentence was recorded");
    app.data_file.close();
}
BENCHMARK(BM_F3SentenceWhileLogging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel

BENCHMARK_MAIN();

// One G823 sentence through the family's handler while Logging with a data file open: taken off
// the instrument ring, decoded, recorded as its sentence records, and drawn on the headless
// screen (station, profile step, marker, a value and a signal field per sensor, bars).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "bench/support/bench_program.h"
#include "core/run/run_state.h"
#include "instruments/g823/g823_family.h"
#include "platform/clock/clock.h"
#include "platform/ui/screen.h"
#include "tools/devsim/g823_sentence.h"

namespace zel {
namespace {

using bench::BenchRoot;
using bench::started_program;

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
    BenchRoot root;
    platform::ManualClock clock(1000);
    std::unique_ptr<Program> program = started_program(root, {240, 320}, clock, kG823Build);
    AppState& app = program->app();
    app.settings.sensors = sensors;
    app.display.view.mode = ViewMode::Profile;
    lay_out_g823_fields(app.display.view, app.screen, sensors);
    // Created before the main window's buttons, the logging window must come above them.
    app.display.view.logging.raise();
    app.display.view.logging.show();
    program->screen().pump();
    if (program->screen().painter(app.display.view.profile).clip_rect().empty()) {
        state.SkipWithError("the profile window is covered: nothing would be drawn");
        return;
    }
    if (!app.data_file.open_for_append(root.path() / "BENCH.823")) {
        state.SkipWithError("cannot open a data file");
        return;
    }
    app.run_status = {RunState::Logging, true};
    const std::vector<std::string> sentences = handed_over_sentences(sensors, 256);
    std::size_t next = 0;
    const int recorded_before = app.counters.reading_counter;
    for (auto _ : state) {
        if (!app.run.instrument.try_push(sentences[next++ % sentences.size()], clock.tick())) {
            state.SkipWithError("the instrument ring is full");
            break;
        }
        kG823Family.handle_sentence(app, app.display, app.display.view.logging);
    }
    if (app.counters.reading_counter - recorded_before != static_cast<int>(state.iterations()))
        state.SkipWithError("not every sentence was recorded");
    app.data_file.close();
}
BENCHMARK(BM_G823SentenceWhileLogging)->Arg(2)->Arg(6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel

BENCHMARK_MAIN();

// The highest GRAD601 sentence rate the program sustains while Logging with the profile drawn.
// A writer thread plays numbered sentences into the instrument's pseudo-terminal at a set rate
// while the program runs its own message loop; afterwards the data file must hold every
// sentence exactly once. A rate counts as sustained only when, besides that, the last sentence
// was recorded within kMaxLag of being due: a program that cannot keep up builds a backlog that
// grows with every second played, where the port's buffering alone adds a few milliseconds.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>

#include "bench/logging_run/bench_options.h"
#include "bench/logging_run/logging_run_rig.h"
#include "bench/logging_run/paced_writer.h"
#include "bench/logging_run/played_devices.h"
#include "bench/logging_run/recorded_readings.h"
#include "bench/support/logging_steps.h"
#include "core/catalogue/catalogue.h"

namespace zel::bench {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr Seconds kMaxLag{0.1};
// How long the program may take beyond the step to record the last sentence before the step
// is given up as losing readings.
constexpr Seconds kDrainLimit{5.0};
constexpr std::array<double, 9> kRates{500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000};

struct StepResult {
    double rate = 0.0;
    std::uint64_t played = 0;
    RecordedReadings recorded;
    double lag_seconds = 0.0;          // from the last sentence due to the last one recorded
    double program_cpu_seconds = 0.0;  // the whole process less the writer thread
    std::uint64_t failed_writes = 0;
    std::string error;

    bool sustained() const {
        return error.empty() && failed_writes == 0 && recorded.exactly_once() && lag_seconds <= kMaxLag.count();
    }
    double cpu_us_per_reading() const {
        return recorded.distinct == 0 ? 0.0 : program_cpu_seconds * 1e6 / static_cast<double>(recorded.distinct);
    }
};

StepResult play_rate(LoggingRunRig& rig, double rate, double seconds) {
    StepResult r;
    r.rate = rate;
    r.played = static_cast<std::uint64_t>(std::llround(rate * seconds));
    if (!rig.start_logging()) {
        r.error = rig.error();
        return r;
    }
    AppState& app = rig.app();
    const std::size_t boxes_before = rig.boxes().size();
    NumberedGrad601 sentences(rate);
    const double cpu_before = process_cpu_seconds();
    PacedWriter writer({{&rig.instrument(), rate, r.played, std::ref(sentences)}});
    const auto all_recorded = [&] { return static_cast<std::uint64_t>(app.counters.reading_counter) >= r.played; };
    rig.run_until(all_recorded,
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(seconds) + kDrainLimit));
    const auto recorded_at = PacedWriter::Clock::now();
    const double cpu_after = process_cpu_seconds();
    writer.stop();
    r.lag_seconds = Seconds(recorded_at - writer.last_due()).count();
    r.program_cpu_seconds = cpu_after - cpu_before - writer.cpu_seconds();
    r.failed_writes = writer.failed_writes();
    if (!rig.profile_drawn()) r.error = "the profile was not drawn";
    r.recorded = recorded_readings(rig.end_run(), static_cast<std::size_t>(record_length(app.build)), r.played);
    if (rig.boxes().size() > boxes_before) r.error = "a message box opened: \"" + rig.boxes().back() + "\"";
    return r;
}

void report(benchmark::State& state, const StepResult& r) {
    state.counters["rate_per_s"] = r.rate;
    state.counters["lost"] = static_cast<double>(r.recorded.lost());
    state.counters["duplicated"] = static_cast<double>(r.recorded.duplicated);
    state.counters["broken"] = static_cast<double>(r.recorded.broken);
    state.counters["lag_ms"] = r.lag_seconds * 1e3;
    state.counters["cpu_us_per_reading"] = r.cpu_us_per_reading();
    state.counters["sustained"] = r.sustained() ? 1.0 : 0.0;
}

// One rate in detail.
void BM_Grad601RateWhileLogging(benchmark::State& state) {
    LoggingRunRig rig(WithGps::No);
    const double seconds = logging_run_options().step_seconds;
    StepResult r;
    for (auto _ : state) {
        r = play_rate(rig, static_cast<double>(state.range(0)), seconds);
        state.SetIterationTime(seconds);
    }
    if (!r.error.empty()) state.SkipWithError(r.error.c_str());
    report(state, r);
}
BENCHMARK(BM_Grad601RateWhileLogging)
    ->Arg(500)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Arg(16000)->Arg(32000)->Arg(64000)
    ->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The rates stepped up until one is not sustained: the highest sustained rate, its CPU time per
// reading, and the first rate that failed with what failed.
void BM_HighestSustainedGrad601Rate(benchmark::State& state) {
    LoggingRunRig rig(WithGps::No);
    const double seconds = logging_run_options().step_seconds;
    RateSearch<StepResult> search;
    for (auto _ : state) {
        search = search_rates<StepResult>(kRates, seconds, [&](double rate) { return play_rate(rig, rate, seconds); });
        state.SetIterationTime(search.played_seconds);
    }
    const StepResult& highest = search.highest;
    const StepResult& failed = search.failed;
    if (!failed.error.empty()) state.SkipWithError(failed.error.c_str());
    state.counters["highest_sustained_per_s"] = highest.rate;
    state.counters["cpu_us_per_reading"] = highest.cpu_us_per_reading();
    state.counters["first_failed_per_s"] = failed.rate;  // 0: every rate was sustained
    state.counters["failed_lost"] = static_cast<double>(failed.recorded.lost());
    state.counters["failed_lag_ms"] = failed.lag_seconds * 1e3;
}
BENCHMARK(BM_HighestSustainedGrad601Rate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

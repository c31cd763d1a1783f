// The triggered EM61-MK2's round trip while Logging: from the run timer's tick that writes the
// trigger "A" to the instrument port, through the instrument answering at once on the
// pseudo-terminal's far end, the reader framing and handing the frame over, to the window thread
// having handled it (decoded, recorded, profile and fields drawn headless). The benchmark takes
// the run timer's place so that each trip starts at a known moment; the tick itself is the
// logging window's own timer handler, sent as the timer would.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "app/run_control/instrument_start.h"
#include "app/watchdog/connection_watchdog.h"
#include "bench/em61mk2/em61mk2_run_rig.h"
#include "platform/ui/message.h"

namespace zel::bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kTripLimit = std::chrono::seconds(1);
// Normalisation takes about a hundred frames; these trips are not measured.
constexpr int kNormalisingTriggers = 400;
constexpr int kUnmeasuredTrips = 50;

// Waits until the reader has marked the last trigger done, which it does just after posting the
// frame, and that frame was handled: the watchdog triggers the next only then (or at once when
// the run asked for a trigger).
bool trigger_ready(AppState& app) {
    const auto deadline = Clock::now() + kTripLimit;
    const auto ready = [&app] {
        return app.run.trigger_ready.load() == 1 || (app.control.watchdog && app.control.watchdog->trigger_requested());
    };
    while (!ready() || app.run.instrument.waiting() != 0) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// One run-timer tick that triggers, and the program's loop until `handled` holds; the time from
// the tick to the end of the message that made it hold. Nothing when no frame came.
std::optional<double> round_trip(Em61Mk2RunRig& rig, const std::function<bool()>& handled) {
    AppState& app = rig.app();
    if (!trigger_ready(app)) return std::nullopt;
    const auto start = Clock::now();
    app.display.view.logging.send(platform::msg::timer, kRunTimerId);
    if (!rig.run_until(handled, kTripLimit)) return std::nullopt;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A trip that ends with the frame recorded in the data file.
std::optional<double> recorded_round_trip(Em61Mk2RunRig& rig) {
    const AppState& app = rig.app();
    const int before = app.counters.reading_counter;
    return round_trip(rig, [&app, before] { return app.counters.reading_counter > before; });
}

double percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(std::ceil(p * static_cast<double>(samples.size()))) - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

void BM_Em61Mk2TriggeredRoundTrip(benchmark::State& state) {
    Em61Mk2RunRig rig(devsim::TriggeredSignal::Answer::Ok);
    if (!rig.start_run()) {
        state.SkipWithError(rig.error().c_str());
        return;
    }
    AppState& app = rig.app();
    stop_run_timer(app);
    for (int i = 0; i < kNormalisingTriggers && app.em61.phase != InstrumentPhase::Measuring; ++i) {
        const int progress = app.em61.references.progress();
        const auto normalised = [&] {
            return app.em61.references.progress() != progress || app.em61.phase == InstrumentPhase::Measuring;
        };
        if (!round_trip(rig, normalised)) break;
    }
    if (app.em61.phase != InstrumentPhase::Measuring) {
        state.SkipWithError("the normalisation did not end");
        return;
    }
    if (!rig.start_logging()) {
        state.SkipWithError(rig.error().c_str());
        return;
    }
    stop_run_timer(app);  // "&Go" started it again
    for (int i = 0; i < kUnmeasuredTrips; ++i) {
        if (!recorded_round_trip(rig)) {
            state.SkipWithError("a trigger got no recorded frame within a second");
            return;
        }
    }

    std::vector<double> us;
    for (auto _ : state) {
        const std::optional<double> seconds = recorded_round_trip(rig);
        if (!seconds) {
            state.SkipWithError("a trigger got no recorded frame within a second");
            break;
        }
        state.SetIterationTime(*seconds);
        us.push_back(*seconds * 1e6);
    }
    if (!rig.profile_drawn()) state.SkipWithError("the profile was not drawn");
    if (!rig.boxes().empty()) state.SkipWithError(("a message box opened: \"" + rig.boxes().back() + "\"").c_str());
    state.counters["median_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
    state.counters["max_us"] = percentile(us, 1.0);
}
BENCHMARK(BM_Em61Mk2TriggeredRoundTrip)->Iterations(4000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

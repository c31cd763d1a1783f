/*
 * Plays one rate step as a run of its own and reports what the data file holds, then steps through
 * rising rates to find the highest one recorded whole. play_rate drives the rig in a fixed order:
 * start the run, the family's before_go hook, a new data file and Go, the after_go hook, then a
 * paced writer on the instrument's terminal while the program's loop runs. Each step carries its
 * own error text. search_rates hands back the highest sustained step and the first failed one, and
 * measure_highest_rate turns them into benchmark counters.
 */
#include "bench/support/stream_rate.h"

#include <cmath>

#include "bench/logging_run/paced_writer.h"
#include "bench/support/logging_steps.h"
#include "core/catalogue/catalogue.h"

namespace zel::bench {

namespace {

using Seconds = std::chrono::duration<double>;

}  // namespace

RateStep play_rate(StreamRunRig& rig, const StreamRate& stream, double rate) {
    RateStep r;
    r.rate = rate;
    // The step plays the rate times the step length, rounded: 37.5 per second gives llround(150.0)
    // = 150 emissions.
    r.played = static_cast<std::uint64_t>(std::llround(rate * kRateStepSeconds));
    if (!rig.start_run()) {
        r.error = rig.error();
        return r;
    }
    // A hook's text becomes the step's error. Empty lets the step go on, anything else returns
    // before Go.
    if (stream.before_go) r.error = stream.before_go(rig);
    if (!r.error.empty()) return r;
    if (!rig.start_logging()) {
        r.error = rig.error();
        return r;
    }
    if (stream.after_go) r.error = stream.after_go(rig);
    if (!r.error.empty()) return r;
    AppState& app = rig.app();
    // Taken before the writer starts, so only boxes and readings from this step count.
    // all_recorded compares the counter's growth with played.
    const std::size_t boxes_before = rig.boxes().size();
    const int counter_at_go = app.counters.reading_counter;
    PacedWriter writer({{&rig.instrument(), rate, r.played, stream.numbered(r.played)}});
    const auto all_recorded = [&] {
        return static_cast<std::uint64_t>(app.counters.reading_counter - counter_at_go) >= r.played;
    };
    // Waits at most the playing time plus the drain limit, 4 s + 5 s = 9 s. A shortfall shows in
    // the recorded numbers.
    rig.run_until(all_recorded, std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                    Seconds(kRateStepSeconds) + kDrainLimit));
    // Read before stop(), so the lag is how long after the last emission was due its reading was
    // recorded. Due at 3.99 s and recorded at 4.05 s gives 0.06 s.
    const auto recorded_at = PacedWriter::Clock::now();
    writer.stop();
    r.lag_seconds = Seconds(recorded_at - writer.last_due()).count();
    r.failed_writes = writer.failed_writes();
    if (!rig.profile_drawn()) r.error = "the profile was not drawn";
    const auto length = static_cast<std::size_t>(record_length(rig.build()));
    // end_run closes the run and gives the file. Its records, of this build's length, are counted
    // against the numbers 0 to played-1 through the family's record_number.
    r.recorded = numbered_records(rig.end_run(), length, r.played, stream.record_number);
    // Set last, so an opened message box replaces the profile error as the step's error.
    if (rig.boxes().size() > boxes_before) r.error = "a message box opened: \"" + rig.boxes().back() + "\"";
    return r;
}

void measure_highest_rate(benchmark::State& state, StreamRunRig& rig, const StreamRate& stream) {
    // A rig that failed to start skips the benchmark before any step is played.
    if (!rig.error().empty()) {
        state.SkipWithError(rig.error().c_str());
        return;
    }
    RateSearch<RateStep> search;
    for (auto _ : state) {
        // Each iteration runs the whole search again; only the last search feeds the counters. The
        // iteration time is the seconds played, not wall time.
        search = search_rates<RateStep>(stream.rates, kRateStepSeconds,
                                        [&](double rate) { return play_rate(rig, stream, rate); });
        state.SetIterationTime(search.played_seconds);
    }
    const RateStep& highest = search.highest;
    const RateStep& failed = search.failed;
    // Only a failed step with an error text skips. One lost only to missing records or lag still
    // reports its counters.
    if (!failed.error.empty()) state.SkipWithError(failed.error.c_str());
    state.counters["highest_recorded_per_s"] = highest.rate;
    state.counters["first_failed_per_s"] = failed.rate;  // 0: every rate was recorded whole
    state.counters["failed_lost"] = static_cast<double>(failed.recorded.lost());
    state.counters["failed_duplicated"] = static_cast<double>(failed.recorded.duplicated);
    state.counters["failed_out_of_order"] = static_cast<double>(failed.recorded.out_of_order);
    state.counters["failed_stray"] = static_cast<double>(failed.recorded.stray);
    state.counters["failed_lag_ms"] = failed.lag_seconds * 1e3;
}

std::string decimation_is_one(StreamRunRig& rig) {
    return rig.app().run.decimation_factor.load() == 1 ? "" : "the decimation after \"&Go\" is not 1";
}

}  // namespace zel::bench

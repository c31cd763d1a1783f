// CPU share of one core at the instruments' own pace: 13 GRAD601 readings a second and a GPS
// receiver sending GGA and GSA ten times a second, for --load_seconds (60 by default), while
// Logging in the profile view: every reading steps the profile, and every fix is handled and
// recorded but draws no map. The share is the process's CPU time less the writer thread's over
// the wall time played; every reading must also be recorded exactly once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "bench/logging_run/bench_options.h"
#include "bench/logging_run/logging_run_rig.h"
#include "bench/logging_run/paced_writer.h"
#include "bench/logging_run/played_devices.h"
#include "bench/logging_run/recorded_readings.h"
#include "core/catalogue/catalogue.h"
#include "core/records/sentence_records.h"

namespace zel::bench {
namespace {

using Seconds = std::chrono::duration<double>;

// Time after the played span for the last reading to arrive before it counts as lost.
constexpr Seconds kArrivalLimit{2.0};

void BM_NominalLoadCpuShare(benchmark::State& state) {
    LoggingRunRig rig(WithGps::Yes);
    const double seconds = logging_run_options().load_seconds;
    const auto readings = static_cast<std::uint64_t>(std::llround(kNominalReadingsPerSecond * seconds));
    const auto fixes = static_cast<std::uint64_t>(std::llround(kNominalFixesPerSecond * seconds));
    double cpu_percent = 0.0;
    double window_thread_percent = 0.0;
    double fixes_recorded = 0.0;
    double gps_sentences_recorded = 0.0;
    bool profile_drawn = false;
    RecordedReadings recorded;
    for (auto _ : state) {
        if (!rig.start_logging()) {
            state.SkipWithError(rig.error().c_str());
            return;
        }
        AppState& app = rig.app();
        NumberedGrad601 sentences(kNominalReadingsPerSecond);
        WalkingReceiver receiver(kNominalFixesPerSecond);
        const double cpu_before = process_cpu_seconds();
        const double window_before = thread_cpu_seconds();
        PacedWriter writer({{&rig.instrument(), kNominalReadingsPerSecond, readings, std::ref(sentences)},
                            {&rig.gps(), kNominalFixesPerSecond, fixes, std::ref(receiver)}});
        const auto played = [&] { return Seconds(PacedWriter::Clock::now() - writer.start()).count() >= seconds; };
        const auto all_recorded = [&] { return static_cast<std::uint64_t>(app.counters.reading_counter) >= readings; };
        rig.run_until(
            [&] { return played() && all_recorded(); },
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(seconds) + kArrivalLimit));
        const double wall = Seconds(PacedWriter::Clock::now() - writer.start()).count();
        const double cpu_after = process_cpu_seconds();
        const double window_after = thread_cpu_seconds();
        writer.stop();
        profile_drawn = rig.profile_drawn();
        fixes_recorded = static_cast<double>(app.counters.gps_records);
        cpu_percent = 100.0 * (cpu_after - cpu_before - writer.cpu_seconds()) / wall;
        window_thread_percent = 100.0 * (window_after - window_before) / wall;
        state.SetIterationTime(wall);
        const std::filesystem::path file = rig.end_run();
        const auto length = static_cast<std::size_t>(record_length(app.build));
        recorded = recorded_readings(file, length, readings);
        gps_sentences_recorded = static_cast<double>(records_of_kind(file, length, kGpsSentence.first));
    }
    if (!rig.boxes().empty()) {
        state.SkipWithError(("a message box opened: \"" + rig.boxes().front() + "\"").c_str());
    } else if (!recorded.exactly_once()) {
        state.SkipWithError("readings were lost, repeated or broken");
    } else if (!profile_drawn) {
        state.SkipWithError("the profile was not drawn");
    }
    state.counters["cpu_percent"] = cpu_percent;
    // The benchmark's thread runs the program's message loop: the window thread's part; the
    // rest is the reader threads'.
    state.counters["window_thread_percent"] = window_thread_percent;
    state.counters["readings_recorded"] = static_cast<double>(recorded.distinct);
    state.counters["readings_lost"] = static_cast<double>(recorded.lost());
    state.counters["gps_fixes_recorded"] = fixes_recorded;
    state.counters["gps_sentences_recorded"] = gps_sentences_recorded;
}
BENCHMARK(BM_NominalLoadCpuShare)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

// One EM31 frame through the family's handler while Logging in the profile view with a data file
// open: taken off the instrument ring, decoded, recorded, and drawn on the headless screen
// (mode field, station, the conductivity and inphase traces, readings, the Q and I bars, marker).
// In the Manual survey mode a frame is mostly one sample of a reading: counted and shown as
// "Sample n of m", with the averages recorded once a reading's samples are in.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/commands/run_mode_actions.h"
#include "app/run_control/run_start.h"
#include "bench/support/handler_bench.h"
#include "instruments/em_family/em_family.h"
#include "tools/devsim/em_frame.h"

namespace zel::bench {
namespace {

constexpr int kManualSamples = 4;

// Frames as the reader hands them over (no carriage return), the values round the meter's sine at
// its own rate so that the profile and the bars move; every `marked_every`-th frame (counting
// from 1) marked, none when 0.
std::vector<std::string> handed_over_frames(std::size_t count, std::size_t marked_every) {
    const devsim::EmSignal em31 = *devsim::em_signal_of("em31");
    const std::uint8_t status = devsim::em_status(em31.model, em31.parts);
    constexpr std::uint8_t kMarkerBit = 64;
    std::vector<std::string> frames;
    for (std::size_t n = 0; n < count; ++n) {
        const auto [first, second] = devsim::em_values(em31, static_cast<double>(n) / devsim::em_frame_rate(em31));
        const bool marked = marked_every != 0 && n % marked_every == marked_every - 1;
        std::string frame =
            devsim::em_frame(marked ? static_cast<std::uint8_t>(status | kMarkerBit) : status, first, second);
        frame.pop_back();
        frames.push_back(frame);
    }
    return frames;
}

// Profile ranges that hold the sine's conductivity and inphase, so that the traces are drawn
// inside the profile.
void em31_settings(Settings& s, int survey_mode) {
    s.survey_mode = survey_mode;
    s.em_mode = 0;      // both values
    s.dipole_mode = 0;  // vertical: one reading a station
    s.manual_samples = kManualSamples;
    s.profile_min = 10.0f;
    s.profile_max = 50.0f;
    s.profile2_min = 0.0f;
    s.profile2_max = 3.0f;
}

void BM_Em31FrameWhileLogging(benchmark::State& state) {
    HandlerBench bench(kEm31Build, kEmFamily);
    em31_settings(bench.app().settings, 0);
    start_em_family_run(bench.app());
    if (const std::string error = bench.show_logging_window(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench.measure(state, "BENCH.H31", handed_over_frames(256, 0), "frame");
}
BENCHMARK(BM_Em31FrameWhileLogging)->Unit(benchmark::kMicrosecond);

// Rounds of an unmarked frame and a reading's samples: the marked frame that starts the reading and
// the frames that follow it. The last sample of a round records the reading.
void BM_Em31ManualFrameWhileLogging(benchmark::State& state) {
    HandlerBench bench(kEm31Build, kEmFamily);
    em31_settings(bench.app().settings, kSurveyModeManual);
    start_em_family_run(bench.app());
    if (const std::string error = bench.show_logging_window(); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    constexpr std::size_t kRound = kManualSamples + 1;
    std::vector<std::string> frames = handed_over_frames(kRound * 64, 0);
    const std::vector<std::string> marked = handed_over_frames(kRound * 64, 1);
    for (std::size_t n = 1; n < frames.size(); n += kRound) frames[n] = marked[n];
    bench.measure(state, "BENCH.H31", frames, "reading", kRound);
}
BENCHMARK(BM_Em31ManualFrameWhileLogging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

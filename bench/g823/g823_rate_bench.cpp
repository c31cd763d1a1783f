// The highest rate at which the G823 program records every sentence exactly once and in order
// while Logging with the profile drawn; a writer thread plays numbered two-sensor sentences into
// the instrument's pseudo-terminal. The instrument itself sends ten sentences a second; the goal is
// a hundred times that.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "bench/support/stream_rate.h"
#include "bench/support/stream_run_rig.h"
#include "core/build_config.h"
#include "tools/devsim/g823_sentence.h"

namespace zel::bench {
namespace {

// From half the goal (a hundred times the instrument's own 10 sentences a second) upwards.
constexpr std::array<double, 8> kRates{500, 1000, 2000, 4000, 8000, 16000, 32000, 64000};

// Sensor 1 carries the sentence's number; sensor 2 swings across the profile so that it moves.
std::string numbered_sentence(std::uint64_t n) {
    const double swing = 55000.0 + 20000.0 * std::sin(static_cast<double>(n) * 0.05);
    return devsim::g823_sentence({{false, static_cast<double>(n), 800}, {false, swing, 800}});
}

// A reading's first record holds "T", the marker letter and sensor 1's block: its value, the
// number, in columns 3 to 11.
std::optional<std::uint64_t> record_number(std::string_view record) {
    const double value = std::strtod(std::string(record.substr(3, 9)).c_str(), nullptr);
    if (value < 0) return std::nullopt;
    const auto number = static_cast<std::uint64_t>(value);
    if (static_cast<double>(number) != value) return std::nullopt;
    return number;
}

void BM_HighestRecordedG823Rate(benchmark::State& state) {
    StreamRunRig rig({&kG823Build, "zel-bench-g823", "My Documents\\DATAZEL823", "B", ".823",
                      [](AppState& app) { app.settings.sensors = 2; }});
    measure_highest_rate(state, rig,
                         {kRates, [](std::uint64_t) { return numbered_sentence; }, record_number, nullptr, nullptr});
}
BENCHMARK(BM_HighestRecordedG823Rate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

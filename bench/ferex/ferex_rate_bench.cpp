// The highest rate of Ferex frames that the program records whole while Logging with the profile
// drawn; a writer thread plays numbered frames of four probes into the instrument's
// pseudo-terminal.
//
// The instrument's own rate is taken as 40 frames a second: four probes at ten readings each. The
// run timer looks every 200 ms and a frame tick older than 200 ms is a break, so the array must
// report well within that; ten readings a second per probe also gives the two-pixel profile step
// a walking pace of some 10 cm per reading. The goal is a hundred times that: 4000 frames a second.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bench/support/stream_rate.h"
#include "bench/support/stream_run_rig.h"
#include "core/build_config.h"
#include "tools/devsim/ferex_frame.h"

namespace zel::bench {
namespace {

constexpr int kProbes = 4;
// From half the goal upwards; 64000 a second for four seconds still numbers every frame in the
// 18 bits of a frame's value and its probe.
constexpr std::array<double, 6> kRates{2000, 4000, 8000, 16000, 32000, 64000};

// Frame n is probe n % 4 + 1 with the value n / 4: the record's bytes tell its number.
std::string numbered_frame(std::uint64_t n) {
    return devsim::ferex_frame(static_cast<int>(n % kProbes) + 1, static_cast<std::uint32_t>(n / kProbes));
}

// A raw record's probe is no digit of 1 to 4.
std::optional<std::uint64_t> record_number(std::string_view record) {
    const int probe = record[1] - '0';
    if (probe < 1 || probe > kProbes) return std::nullopt;
    const auto b = [&](std::size_t i) { return static_cast<std::uint64_t>(static_cast<std::uint8_t>(record[i])); };
    const std::uint64_t counts = (b(2) & 0x0F) << 14 | b(3) << 7 | b(4);
    return counts * kProbes + static_cast<std::uint64_t>(probe - 1);
}

void BM_HighestRecordedFerexRate(benchmark::State& state) {
    StreamRunRig rig({&kFerexBuild, "zel-bench-ferex", "My Documents\\DATAZELFX", "B", ".FRX", nullptr});
    measure_highest_rate(state, rig,
                         {kRates, [](std::uint64_t) { return numbered_frame; }, record_number, nullptr, nullptr});
}
BENCHMARK(BM_HighestRecordedFerexRate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

// The highest rate of EM31 frames that the program records whole while Logging in the Auto survey
// mode with decimation 1 and the profile drawn; a writer thread plays numbered frames into the
// meter's pseudo-terminal. The meter itself sends a frame every 91 ms, some 11 a second; the goal
// is a hundred times that, about 1100 a second.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "bench/support/stream_rate.h"
#include "bench/support/stream_run_rig.h"
#include "core/build_config.h"
#include "core/run/em_family_state.h"
#include "tools/devsim/em_frame.h"

namespace zel::bench {
namespace {

constexpr double kMeterRate = 1000.0 / kEmFramePeriodMs;
// From half the goal upwards, in multiples of the meter's own rate.
constexpr std::array<double, 8> kRates{50 * kMeterRate,  100 * kMeterRate,  200 * kMeterRate,  400 * kMeterRate,
                                       800 * kMeterRate, 1600 * kMeterRate, 3200 * kMeterRate, 6400 * kMeterRate};

// A "%+05d" value holds four digits: frame n sends -(n mod 10000) and -(n / 10000), counts the
// meter sends for a positive conductivity, and the record keeps the frame's text as received.
constexpr int kValueSpan = 10000;

std::string numbered_frame(std::uint64_t n) {
    static const std::uint8_t status = [] {
        const std::optional<devsim::EmSignal> em31 = devsim::em_signal_of("em31");
        return devsim::em_status(em31->model, em31->parts);
    }();
    return devsim::em_frame(status, -static_cast<int>(n % kValueSpan), -static_cast<int>(n / kValueSpan));
}

// A value of the record's text, unsigned; none unless all five characters are "-" or "+" and digits.
std::optional<std::uint64_t> count_at(std::string_view record, std::size_t at) {
    const std::string text(record.substr(at, 5));
    if (text[0] != '-' && text[0] != '+') return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || value > 0) return std::nullopt;
    return static_cast<std::uint64_t>(-value);
}

// A reading record holds the frame's first twelve characters: "T", the status byte, the values.
std::optional<std::uint64_t> record_number(std::string_view record) {
    const std::optional<std::uint64_t> low = count_at(record, 2);
    const std::optional<std::uint64_t> high = count_at(record, 7);
    if (!low || !high) return std::nullopt;
    return *high * kValueSpan + *low;
}

void BM_HighestRecordedEm31Rate(benchmark::State& state) {
    StreamRunRig rig({&kEm31Build, "zel-bench-em31", "My Documents\\DATAZEL31", "B", ".H31", [](AppState& app) {
                          // One reading a station, and an interval below the meter's period: "&Go"
                          // sets the decimation to 1.
                          app.settings.survey_mode = 0;
                          app.settings.dipole_mode = 0;
                          app.settings.reading_interval = 0.05f;
                      }});
    measure_highest_rate(
        state, rig, {kRates, [](std::uint64_t) { return numbered_frame; }, record_number, nullptr, decimation_is_one});
    state.counters["highest_times_meter_rate"] = state.counters["highest_recorded_per_s"] / kMeterRate;
}
BENCHMARK(BM_HighestRecordedEm31Rate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

// The highest rate of MineLab F3 frames that the program records whole while Logging with
// decimation 1 ("None") and the profile drawn. We take the detector's own rate to be 20 frames a
// second: its watchdog calls it silent after 1.5 s and its decimation goes up to 5, which still
// leaves a few readings a second at walking pace; the goal is a hundred times that, 2000 a second.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bench/support/stream_rate.h"
#include "bench/support/stream_run_rig.h"
#include "core/build_config.h"
#include "core/catalogue/catalogue.h"
#include "tools/devsim/f3_frame.h"

namespace zel::bench {
namespace {

// From half the goal upwards.
constexpr std::array<double, 8> kRates{1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000};

// Frame n carries n in its two channels (low half first), which the data file keeps as received;
// the last frame sent is ended by one more start byte.
StreamRate::Emission numbered_frames(std::uint64_t count) {
    return [count](std::uint64_t n) {
        const auto number = static_cast<std::uint32_t>(n);
        std::string frame =
            devsim::f3_frame(static_cast<std::int16_t>(number & 0xFFFF), static_cast<std::int16_t>(number >> 16));
        if (n + 1 == count) frame += '\x03';
        return frame;
    };
}

std::optional<std::uint64_t> record_number(std::string_view record) {
    std::uint32_t number = 0;
    for (std::size_t i = 6; i-- > 2;) number = number << 8 | static_cast<std::uint8_t>(record[i]);
    return number;
}

// The decimation must pass every frame, and the reader empties the port as it starts.
std::string settle_after_go(StreamRunRig& rig) {
    std::string error = decimation_is_one(rig);
    if (error.empty()) rig.run_until([] { return false; }, std::chrono::milliseconds(50));
    return error;
}

void BM_HighestRecordedF3Rate(benchmark::State& state) {
    StreamRunRig rig({&kEm61F3Build, "zel-bench-f3", "My Documents\\DATAZEL61MK2", "F", ".P61", [](AppState& app) {
                          app.settings.em61mk2_type = kEm61Mk2TypeMineLabF3;
                          app.settings.f3_decimation = 1;
                      }});
    measure_highest_rate(state, rig, {kRates, numbered_frames, record_number, nullptr, settle_after_go});
}
BENCHMARK(BM_HighestRecordedF3Rate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

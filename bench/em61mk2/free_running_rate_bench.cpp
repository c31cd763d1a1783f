// The highest rate of a free-running EM61-MK2 (one that answered "OV") that the program records
// whole while Logging with decimation 1 and the profile drawn. Each step's run starts with the
// start command and a normalisation played quickly before "&Go".
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "bench/em61mk2/em61mk2_run_rig.h"
#include "bench/logging_run/paced_writer.h"
#include "bench/support/stream_rate.h"

namespace zel::bench {
namespace {

// From half the goal (a hundred times the instrument's own 14 frames a second) upwards.
constexpr std::array<double, 8> kRates{700, 1400, 2800, 5600, 11200, 22400, 44800, 89600};
// The normalisation's frames carry numbers of their own, so that one recorded by mistake shows.
constexpr std::uint32_t kNormalisingNumbers = 0xFFFF0000;
constexpr std::uint64_t kNormalisingFrames = 150;
constexpr double kNormalisingRate = 2000;

// The instrument's frames with a number in their third and fourth channels (big-endian), which
// the data file keeps as received.
class NumberedFrames {
public:
    explicit NumberedFrames(std::uint32_t first) : m_first(first) {}

    std::string operator()(std::uint64_t n) {
        const double swing = std::sin(static_cast<double>(n) * 0.05);
        std::string frame = devsim::em61mk2_frame(m_signal, n, swing, m_random);
        const auto number = static_cast<std::uint32_t>(m_first + n);
        for (int i = 0; i < 4; ++i) frame[6 + static_cast<std::size_t>(i)] = static_cast<char>(number >> (24 - 8 * i));
        return frame;
    }

private:
    std::uint32_t m_first;
    devsim::TriggeredSignal m_signal;
    std::mt19937 m_random{1};
};

std::optional<std::uint64_t> record_number(std::string_view record) {
    std::uint32_t number = 0;
    for (std::size_t i = 6; i < 10; ++i) number = number << 8 | static_cast<std::uint8_t>(record[i]);
    return number;
}

// A normalisation played at a brisk rate after "&Logging", every frame of it handled before "&Go".
std::string normalise(StreamRunRig& rig) {
    AppState& app = rig.app();
    NumberedFrames frames(kNormalisingNumbers);
    PacedWriter writer({{&rig.instrument(), kNormalisingRate, kNormalisingFrames, std::ref(frames)}});
    const auto written = writer.last_due() + std::chrono::milliseconds(50);
    rig.run_until([&] { return PacedWriter::Clock::now() >= written; }, std::chrono::seconds(2));
    writer.stop();
    // What the port still holds reaches the window well within this.
    rig.run_until([] { return false; }, std::chrono::milliseconds(100));
    const bool ended = app.em61.phase == InstrumentPhase::Measuring && app.run.instrument.waiting() == 0;
    return ended ? "" : "the normalisation did not end";
}

void BM_HighestRecordedFreeRunningEm61Mk2Rate(benchmark::State& state) {
    Em61Mk2RunRig rig(devsim::TriggeredSignal::Answer::Ov);
    measure_highest_rate(state, rig,
                         {kRates, [](std::uint64_t) -> StreamRate::Emission { return NumberedFrames(0); },
                          record_number, normalise, decimation_is_one});
}
BENCHMARK(BM_HighestRecordedFreeRunningEm61Mk2Rate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

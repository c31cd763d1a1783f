// The highest rate of a free-running EM61-MK2 (one that answered "OV") that the program records
// whole while Logging with decimation 1 and the profile drawn. Each step is a run of its own: the
// start command, a normalisation played quickly, "&Go", then a writer thread plays numbered
// frames into the instrument's pseudo-terminal at the step's rate. A rate counts as sustained
// when the data file holds every frame exactly once and in the order sent, and the last one was
// recorded within kMaxLag of being due: a program that cannot keep up builds a backlog that grows
// with every second played.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "bench/em61mk2/em61mk2_run_rig.h"
#include "bench/logging_run/paced_writer.h"
#include "bench/support/logging_steps.h"
#include "core/catalogue/catalogue.h"

namespace zel::bench {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr double kStepSeconds = 4.0;
constexpr Seconds kMaxLag{0.1};
constexpr Seconds kDrainLimit{5.0};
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

// The reading records of a data file checked against the numbers 0..expected-1 sent in order.
struct RecordedFrames {
    std::uint64_t expected = 0;
    std::uint64_t distinct = 0;
    std::uint64_t duplicated = 0;
    std::uint64_t out_of_order = 0;  // a number not above the one before it
    std::uint64_t stray = 0;         // a number never sent while Logging, or an unreadable file

    std::uint64_t lost() const { return expected - distinct; }
    bool exactly_once_in_order() const {
        return distinct == expected && duplicated == 0 && out_of_order == 0 && stray == 0;
    }
};

RecordedFrames recorded_frames(const std::filesystem::path& file, std::uint64_t expected) {
    RecordedFrames found;
    found.expected = expected;
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto length = static_cast<std::size_t>(record_length(kEm61Mk2Build));
    if (bytes.empty() || bytes.size() % length != 0) {
        found.stray = 1;
        return found;
    }
    std::vector<std::uint8_t> seen(expected, 0);
    std::int64_t previous = -1;
    for (std::size_t at = 0; at < bytes.size(); at += length) {
        if (bytes[at] != 'T') continue;
        std::uint32_t number = 0;
        for (std::size_t i = 6; i < 10; ++i) number = number << 8 | static_cast<std::uint8_t>(bytes[at + i]);
        if (number >= expected) {
            ++found.stray;
            continue;
        }
        if (static_cast<std::int64_t>(number) <= previous) ++found.out_of_order;
        previous = number;
        if (seen[number]++ == 0) ++found.distinct;
        else ++found.duplicated;
    }
    return found;
}

struct StepResult {
    double rate = 0.0;
    std::uint64_t played = 0;
    RecordedFrames recorded;
    double lag_seconds = 0.0;
    std::uint64_t failed_writes = 0;
    std::string error;

    bool sustained() const {
        return error.empty() && failed_writes == 0 && recorded.exactly_once_in_order() &&
               lag_seconds <= kMaxLag.count();
    }
};

// "&Logging" and a normalisation played at a brisk rate, every frame of it handled before "&Go".
bool normalise(Em61Mk2RunRig& rig) {
    if (!rig.start_run()) return false;
    AppState& app = rig.app();
    NumberedFrames frames(kNormalisingNumbers);
    PacedWriter writer({{&rig.instrument(), kNormalisingRate, kNormalisingFrames, std::ref(frames)}});
    const auto written = writer.last_due() + std::chrono::milliseconds(50);
    rig.run_until([&] { return PacedWriter::Clock::now() >= written; }, std::chrono::seconds(2));
    writer.stop();
    // What the port still holds reaches the window well within this.
    rig.run_until([] { return false; }, std::chrono::milliseconds(100));
    return app.em61.phase == InstrumentPhase::Measuring && app.run.instrument.waiting() == 0;
}

StepResult play_rate(Em61Mk2RunRig& rig, double rate) {
    StepResult r;
    r.rate = rate;
    r.played = static_cast<std::uint64_t>(std::llround(rate * kStepSeconds));
    if (!normalise(rig)) {
        r.error = rig.error().empty() ? "the normalisation did not end" : rig.error();
        return r;
    }
    if (!rig.start_logging()) {
        r.error = rig.error();
        return r;
    }
    AppState& app = rig.app();
    if (app.run.decimation_factor.load() != 1) {
        r.error = "the decimation after \"&Go\" is not 1";
        return r;
    }
    const std::size_t boxes_before = rig.boxes().size();
    const int counter_at_go = app.counters.reading_counter;
    NumberedFrames frames(0);
    PacedWriter writer({{&rig.instrument(), rate, r.played, std::ref(frames)}});
    const auto all_recorded = [&] {
        return static_cast<std::uint64_t>(app.counters.reading_counter - counter_at_go) >= r.played;
    };
    rig.run_until(all_recorded,
                  std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(kStepSeconds) + kDrainLimit));
    const auto recorded_at = PacedWriter::Clock::now();
    writer.stop();
    r.lag_seconds = Seconds(recorded_at - writer.last_due()).count();
    r.failed_writes = writer.failed_writes();
    if (!rig.profile_drawn()) r.error = "the profile was not drawn";
    r.recorded = recorded_frames(rig.end_run(), r.played);
    if (rig.boxes().size() > boxes_before) r.error = "a message box opened: \"" + rig.boxes().back() + "\"";
    return r;
}

// The rates stepped up until one is not sustained: the highest sustained one, and the first that
// failed with what failed.
void BM_HighestRecordedFreeRunningEm61Mk2Rate(benchmark::State& state) {
    Em61Mk2RunRig rig(devsim::TriggeredSignal::Answer::Ov);
    RateSearch<StepResult> search;
    for (auto _ : state) {
        search = search_rates<StepResult>(kRates, kStepSeconds, [&](double rate) { return play_rate(rig, rate); });
        state.SetIterationTime(search.played_seconds);
    }
    const StepResult& highest = search.highest;
    const StepResult& failed = search.failed;
    if (!failed.error.empty()) state.SkipWithError(failed.error.c_str());
    state.counters["highest_recorded_per_s"] = highest.rate;
    state.counters["first_failed_per_s"] = failed.rate;  // 0: every rate was recorded whole
    state.counters["failed_lost"] = static_cast<double>(failed.recorded.lost());
    state.counters["failed_duplicated"] = static_cast<double>(failed.recorded.duplicated);
    state.counters["failed_out_of_order"] = static_cast<double>(failed.recorded.out_of_order);
    state.counters["failed_stray"] = static_cast<double>(failed.recorded.stray);
    state.counters["failed_lag_ms"] = failed.lag_seconds * 1e3;
}
BENCHMARK(BM_HighestRecordedFreeRunningEm61Mk2Rate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

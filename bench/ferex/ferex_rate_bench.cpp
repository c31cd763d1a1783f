// The highest rate of Ferex frames that the program records whole while Logging with the profile
// drawn. Each step is a run of its own: "&Logging", a data file, "&Go", then a writer thread plays
// numbered frames of four probes into the instrument's pseudo-terminal at the step's rate. A rate
// counts as sustained when the data file holds every frame exactly once and in the order sent,
// and the last one was recorded within kMaxLag of being due.
//
// The instrument's own rate is taken as 40 frames a second: four probes at ten readings each. The
// run timer looks every 200 ms and a frame tick older than 200 ms is a break, so the array must
// report well within that; ten readings a second per probe also gives the two-pixel profile step
// a walking pace of some 10 cm per reading. The goal is a hundred times that: 4000 frames a second.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/program.h"
#include "app/run_control/run_end.h"
#include "bench/logging_run/paced_writer.h"
#include "bench/support/bench_program.h"
#include "bench/support/logging_steps.h"
#include "bench/support/run_rig_parts.h"
#include "core/catalogue/catalogue.h"
#include "platform/clock/clock.h"
#include "tests/support/pseudo_terminal.h"
#include "tools/devsim/ferex_frame.h"

namespace zel::bench {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr double kStepSeconds = 4.0;
constexpr Seconds kMaxLag{0.1};
constexpr Seconds kDrainLimit{5.0};
constexpr int kProbes = 4;
// From half the goal upwards; 64000 a second for four seconds still numbers every frame in the
// 18 bits of a frame's value and its probe.
constexpr std::array<double, 6> kRates{2000, 4000, 8000, 16000, 32000, 64000};
constexpr const char* kDataFolder = "My Documents\\DATAZELFX";

// Frame n is probe n % 4 + 1 with the value n / 4: the record's bytes tell its number.
std::string numbered_frame(std::uint64_t n) {
    return devsim::ferex_frame(static_cast<int>(n % kProbes) + 1, static_cast<std::uint32_t>(n / kProbes));
}

struct RecordedFrames {
    std::uint64_t expected = 0;
    std::uint64_t distinct = 0;
    std::uint64_t duplicated = 0;
    std::uint64_t out_of_order = 0;
    std::uint64_t stray = 0;  // a number never sent, a raw record, or an unreadable file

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
    const auto length = static_cast<std::size_t>(record_length(kFerexBuild));
    if (bytes.empty() || bytes.size() % length != 0) {
        found.stray = 1;
        return found;
    }
    std::vector<std::uint8_t> seen(expected, 0);
    std::int64_t previous = -1;
    for (std::size_t at = 0; at < bytes.size(); at += length) {
        if (bytes[at] != 'T') continue;
        const int probe = bytes[at + 1] - '0';
        const auto b = [&](std::size_t i) {
            return static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[at + i]));
        };
        const std::uint64_t counts = (b(2) & 0x0F) << 14 | b(3) << 7 | b(4);
        const std::uint64_t number = counts * kProbes + static_cast<std::uint64_t>(probe - 1);
        if (probe < 1 || probe > kProbes || number >= expected) {
            ++found.stray;
            continue;
        }
        if (static_cast<std::int64_t>(number) <= previous) ++found.out_of_order;
        previous = static_cast<std::int64_t>(number);
        if (seen[number]++ == 0)
            ++found.distinct;
        else
            ++found.duplicated;
    }
    return found;
}

// The whole Ferex program in this process on the headless screen, its probes on COM1 a
// pseudo-terminal that the benchmark's writer plays.
class FerexRunRig {
public:
    FerexRunRig() {
        platform::CommandLine line;
        line.root = m_root.path().string();
        line.display = platform::DisplayChoice::Headless;
        line.ports.push_back({1, m_instrument.path()});
        m_program = std::make_unique<Program>(kFerexBuild, line, m_clock);
        if (m_program->start(m_error)) {
            if (m_error.empty()) m_error = "the program did not start";
            return;
        }
        app().settings.gps_enabled = 0;
        prepare_for_runs(*m_program, m_root, kDataFolder);
        m_watcher = start_box_watch(*m_program, m_watch);
        m_program->screen().pump();
    }
    ~FerexRunRig() {
        if (m_program && app().run_status.active) end_run();
    }

    const std::string& error() const { return m_error; }
    AppState& app() { return m_program->app(); }
    Program& program() { return *m_program; }
    const test::PseudoTerminal& instrument() const { return m_instrument; }
    const std::vector<std::string>& boxes() const { return m_watch.captions; }

    // "&Logging", a new data file and "&Go": true when the run is Logging.
    bool start_logging() {
        if (!m_error.empty()) return false;
        if (!press_logging(*m_program)) {
            m_error = "the run did not start";
            return false;
        }
        const std::string chosen = std::string(kDataFolder) + "\\B" + std::to_string(++m_files) + ".FRX";
        m_file = m_program->main_state().files.host_path(chosen);
        m_error = create_file_and_go(*m_program, chosen);
        m_profile_at_go = profile_pixels(*m_program);
        return m_error.empty();
    }
    bool profile_drawn() { return profile_pixels(*m_program) != m_profile_at_go; }
    // Leaves the run as the program's end does; the data file, closed whole.
    std::filesystem::path end_run() {
        leave_run(app(), LeaveKind::ProgramEnd);
        m_program->screen().pump();
        return m_file;
    }

private:
    BenchRoot m_root{"zel-bench-ferex"};
    test::PseudoTerminal m_instrument;
    platform::SystemClock m_clock;
    std::unique_ptr<Program> m_program;
    BoxWatch m_watch;
    platform::Window m_watcher;
    std::filesystem::path m_file;
    std::vector<platform::Color> m_profile_at_go;
    int m_files = 0;
    std::string m_error;
};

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

StepResult play_rate(FerexRunRig& rig, double rate) {
    StepResult r;
    r.rate = rate;
    r.played = static_cast<std::uint64_t>(std::llround(rate * kStepSeconds));
    if (!rig.start_logging()) {
        r.error = rig.error();
        return r;
    }
    AppState& app = rig.app();
    const std::size_t boxes_before = rig.boxes().size();
    const int counter_at_go = app.counters.reading_counter;
    PacedWriter writer({{&rig.instrument(), rate, r.played, numbered_frame}});
    const auto all_recorded = [&] {
        return static_cast<std::uint64_t>(app.counters.reading_counter - counter_at_go) >= r.played;
    };
    run_until(rig.program(), all_recorded,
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

void BM_HighestRecordedFerexRate(benchmark::State& state) {
    FerexRunRig rig;
    if (!rig.error().empty()) {
        state.SkipWithError(rig.error().c_str());
        return;
    }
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
BENCHMARK(BM_HighestRecordedFerexRate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

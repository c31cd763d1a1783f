// The highest rate at which the G823 program records every sentence exactly once and in order
// while Logging with the profile drawn. The whole program runs in this process on the headless
// screen; a writer thread plays numbered two-sensor sentences into the instrument's
// pseudo-terminal. Each step is a run of its own: "&Logging", a data file, "&Go", the step's
// sentences, the run's end. A rate counts as sustained when the data file holds every sentence
// exactly once and in the order sent, and the last one was recorded within kMaxLag of being due.
// The instrument itself sends ten sentences a second; the goal is a hundred times that.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/run_control/run_end.h"
#include "bench/logging_run/paced_writer.h"
#include "bench/support/logging_steps.h"
#include "bench/support/run_rig_parts.h"
#include "core/build_config.h"
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/key_codes.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_dir.h"
#include "tools/devsim/g823_sentence.h"

namespace zel::bench {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr const char* kDataFolder = "My Documents\\DATAZEL823";
constexpr double kStepSeconds = 4.0;
constexpr Seconds kMaxLag{0.1};
constexpr Seconds kDrainLimit{5.0};
// From half the goal (a hundred times the instrument's own 10 sentences a second) upwards.
constexpr std::array<double, 8> kRates{500, 1000, 2000, 4000, 8000, 16000, 32000, 64000};

// Sensor 1 carries the sentence's number; sensor 2 swings across the profile so that it moves.
std::string numbered_sentence(std::uint64_t n) {
    const double swing = 55000.0 + 20000.0 * std::sin(static_cast<double>(n) * 0.05);
    return devsim::g823_sentence({{false, static_cast<double>(n), 800}, {false, swing, 800}});
}

class G823RunRig {
public:
    G823RunRig() {
        platform::CommandLine line;
        line.root = m_root.path().string();
        line.display = platform::DisplayChoice::Headless;
        line.ports.push_back({1, m_instrument.path()});
        m_program = std::make_unique<Program>(kG823Build, line, m_clock);
        if (m_program->start(m_error)) {
            if (m_error.empty()) m_error = "the program did not start";
            return;
        }
        m_program->app().settings.gps_enabled = 0;
        m_program->app().settings.sensors = 2;
        prepare_for_runs(*m_program, m_root, kDataFolder);
        m_watcher = start_box_watch(*m_program, m_watch);
        m_program->screen().pump();
    }
    ~G823RunRig() {
        if (m_program && app().run_status.active) end_run();
    }

    const std::string& error() const { return m_error; }
    AppState& app() { return m_program->app(); }
    const test::PseudoTerminal& instrument() const { return m_instrument; }
    const std::vector<std::string>& boxes() const { return m_watch.captions; }

    // "&Logging", a new data file and "&Go": true when the run is Logging.
    bool start_logging() {
        if (!m_error.empty()) return false;
        m_program->headless()->inject(platform::DisplayEvent::key_down(platform::key::letter('L')));
        m_program->headless()->inject(platform::DisplayEvent::key_up(platform::key::letter('L')));
        m_program->screen().pump();
        if (!app().run_status.active) {
            m_error = "the run did not start";
            return false;
        }
        char chosen[64];
        std::snprintf(chosen, sizeof chosen, "%s\\B%05d.823", kDataFolder, ++m_files);
        m_file = m_program->main_state().files.host_path(chosen);
        m_error = create_file_and_go(*m_program, chosen);
        if (!m_error.empty()) return false;
        m_profile_at_go = profile_pixels(*m_program);
        return true;
    }

    bool run_until(const std::function<bool()>& done, std::chrono::steady_clock::duration limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        bool held = false;
        m_program->ui().run_modal(platform::Window{}, [&] {
            held = done();
            return held || std::chrono::steady_clock::now() >= deadline;
        });
        return held;
    }

    bool profile_drawn() const {
        return m_program->app().display.view.mode == ViewMode::Profile && !m_profile_at_go.empty() &&
               profile_pixels(*m_program) != m_profile_at_go;
    }

    std::filesystem::path end_run() {
        leave_run(app(), LeaveKind::ProgramEnd);
        m_program->screen().pump();
        return m_file;
    }

private:
    BenchRoot m_root{"zel-bench-g823"};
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

// The readings of a data file checked against the numbers 0..expected-1 sent in order.
struct RecordedSentences {
    std::uint64_t expected = 0;
    std::uint64_t distinct = 0;
    std::uint64_t duplicated = 0;
    std::uint64_t out_of_order = 0;
    std::uint64_t stray = 0;  // a number never sent, or an unreadable file

    std::uint64_t lost() const { return expected - distinct; }
    bool exactly_once_in_order() const {
        return distinct == expected && duplicated == 0 && out_of_order == 0 && stray == 0;
    }
};

// A reading's first record holds "T", the marker letter and sensor 1's block: its value, the
// number, in columns 3 to 11.
RecordedSentences recorded_sentences(const std::filesystem::path& file, std::uint64_t expected) {
    RecordedSentences found;
    found.expected = expected;
    const std::string bytes = test::file_bytes(file);
    constexpr std::size_t kRecord = 27;
    if (bytes.empty() || bytes.size() % kRecord != 0) {
        found.stray = 1;
        return found;
    }
    std::vector<std::uint8_t> seen(expected, 0);
    std::int64_t previous = -1;
    for (std::size_t at = 0; at < bytes.size(); at += kRecord) {
        if (bytes[at] != 'T') continue;
        const double value = std::strtod(bytes.substr(at + 3, 9).c_str(), nullptr);
        const auto number = static_cast<std::uint64_t>(value);
        if (value < 0 || number >= expected || static_cast<double>(number) != value) {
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

struct StepResult {
    double rate = 0.0;
    std::uint64_t played = 0;
    RecordedSentences recorded;
    double lag_seconds = 0.0;
    std::uint64_t failed_writes = 0;
    std::string error;

    bool sustained() const {
        return error.empty() && failed_writes == 0 && recorded.exactly_once_in_order() &&
               lag_seconds <= kMaxLag.count();
    }
};

StepResult play_rate(G823RunRig& rig, double rate) {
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
    PacedWriter writer({{&rig.instrument(), rate, r.played, numbered_sentence}});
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
    r.recorded = recorded_sentences(rig.end_run(), r.played);
    if (rig.boxes().size() > boxes_before) r.error = "a message box opened: \"" + rig.boxes().back() + "\"";
    return r;
}

void BM_HighestRecordedG823Rate(benchmark::State& state) {
    G823RunRig rig;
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
BENCHMARK(BM_HighestRecordedG823Rate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

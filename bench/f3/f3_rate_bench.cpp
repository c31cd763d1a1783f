// The highest rate of MineLab F3 frames that the program records whole while Logging with
// decimation 1 ("None") and the profile drawn. We take the detector's own rate to be 20 frames a
// second: its watchdog calls it silent after 1.5 s and its decimation goes up to 5, which still
// leaves a few readings a second at walking pace; the goal is a hundred times that, 2000 a second.
// Each step is a run of its own: "&Logging", a data file and "&Go", then a writer thread plays
// numbered frames into the detector's pseudo-terminal at the step's rate. A rate counts as
// sustained when the data file holds every frame exactly once and in the order sent, and the
// last one was recorded within kMaxLag of being due.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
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
#include "platform/backend/headless/headless_display.h"
#include "platform/backend/key_codes.h"
#include "tests/support/pseudo_terminal.h"
#include "tools/devsim/f3_frame.h"

namespace zel::bench {
namespace {

using Seconds = std::chrono::duration<double>;

constexpr double kStepSeconds = 4.0;
constexpr Seconds kMaxLag{0.1};
constexpr Seconds kDrainLimit{5.0};
// From half the goal upwards.
constexpr std::array<double, 8> kRates{1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000};
constexpr const char* kDataFolder = "My Documents\\DATAZEL61MK2";

// Frame n carries n in its two channels (low half first), which the data file keeps as received;
// the last frame sent is ended by one more start byte.
struct NumberedFrames {
    std::uint64_t count = 0;
    std::string operator()(std::uint64_t n) const {
        const auto number = static_cast<std::uint32_t>(n);
        std::string frame =
            devsim::f3_frame(static_cast<std::int16_t>(number & 0xFFFF), static_cast<std::int16_t>(number >> 16));
        if (n + 1 == count) frame += '\x03';
        return frame;
    }
};

class F3RunRig {
public:
    F3RunRig() {
        platform::CommandLine line;
        line.root = m_root.path().string();
        line.display = platform::DisplayChoice::Headless;
        line.ports.push_back({1, m_instrument.path()});
        m_program = std::make_unique<Program>(kEm61F3Build, line, m_clock);
        if (m_program->start(m_error)) {
            if (m_error.empty()) m_error = "the program did not start";
            return;
        }
        AppState& a = app();
        a.settings.gps_enabled = 0;
        a.settings.em61mk2_type = kEm61Mk2TypeMineLabF3;
        a.settings.f3_decimation = 1;
        prepare_for_runs(*m_program, m_root, kDataFolder);
        m_watcher = start_box_watch(*m_program, m_watch);
        m_program->screen().pump();
    }
    ~F3RunRig() {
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
        std::snprintf(chosen, sizeof chosen, "%s\\F%05d.P61", kDataFolder, ++m_files);
        m_file = m_program->main_state().files.host_path(chosen);
        m_error = create_file_and_go(*m_program, chosen);
        m_profile_at_go = profile_pixels(*m_program);
        return m_error.empty();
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
    bool profile_drawn() {
        return app().display.view.mode == ViewMode::Profile && profile_pixels(*m_program) != m_profile_at_go;
    }
    std::filesystem::path end_run() {
        leave_run(app(), LeaveKind::ProgramEnd);
        m_program->screen().pump();
        return m_file;
    }

private:
    BenchRoot m_root{"zel-bench-f3"};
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

// The reading records of a data file checked against the numbers 0..expected-1 sent in order.
struct RecordedFrames {
    std::uint64_t expected = 0;
    std::uint64_t distinct = 0;
    std::uint64_t duplicated = 0;
    std::uint64_t out_of_order = 0;  // a number not above the one before it
    std::uint64_t stray = 0;         // a number never sent, or an unreadable file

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
    const auto length = static_cast<std::size_t>(record_length(kEm61F3Build));
    if (bytes.empty() || bytes.size() % length != 0) {
        found.stray = 1;
        return found;
    }
    std::vector<std::uint8_t> seen(expected, 0);
    std::int64_t previous = -1;
    for (std::size_t at = 0; at < bytes.size(); at += length) {
        if (bytes[at] != 'T') continue;
        std::uint32_t number = 0;
        for (std::size_t i = 6; i-- > 2;) number = number << 8 | static_cast<std::uint8_t>(bytes[at + i]);
        if (number >= expected) {
            ++found.stray;
            continue;
        }
        if (static_cast<std::int64_t>(number) <= previous) ++found.out_of_order;
        previous = number;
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
    RecordedFrames recorded;
    double lag_seconds = 0.0;
    std::uint64_t failed_writes = 0;
    std::string error;

    bool sustained() const {
        return error.empty() && failed_writes == 0 && recorded.exactly_once_in_order() &&
               lag_seconds <= kMaxLag.count();
    }
};

StepResult play_rate(F3RunRig& rig, double rate) {
    StepResult r;
    r.rate = rate;
    r.played = static_cast<std::uint64_t>(std::llround(rate * kStepSeconds));
    if (!rig.start_logging()) {
        r.error = rig.error();
        return r;
    }
    AppState& app = rig.app();
    if (app.run.decimation_factor.load() != 1) {
        r.error = "the decimation after \"&Go\" is not 1";
        return r;
    }
    // The reader empties the port as it starts.
    rig.run_until([] { return false; }, std::chrono::milliseconds(50));
    const std::size_t boxes_before = rig.boxes().size();
    const int counter_at_go = app.counters.reading_counter;
    PacedWriter writer({{&rig.instrument(), rate, r.played, NumberedFrames{r.played}}});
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
void BM_HighestRecordedF3Rate(benchmark::State& state) {
    F3RunRig rig;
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
BENCHMARK(BM_HighestRecordedF3Rate)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

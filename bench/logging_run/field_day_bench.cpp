// A field day compressed: eight hours of a GRAD601 at 13 readings a second and a receiver at 5 Hz
// GGA, played a hundred times as fast into the real executable on pseudo-terminals. Every reading
// must reach the file once and whole, the file must close with its end records, and the
// program's resident memory at the end must lie within 1 MB of what it was early in the day.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/logging_run/bench_options.h"
#include "bench/logging_run/paced_writer.h"
#include "bench/logging_run/played_devices.h"
#include "bench/logging_run/recorded_readings.h"
#include "bench/support/bench_program.h"
#include "core/records/record.h"
#include "core/records/sentence_records.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/spawned_process.h"

namespace zel::bench {
namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

constexpr double kReadingsPerSecond = 13.0;
constexpr double kFixesPerSecond = 5.0;
// Played a hundred times as fast: 1300 readings and 500 fixes a second.
constexpr double kSpeedUp = 100.0;
constexpr std::size_t kRecordLength = kLongRecord;

// The exit code after SIGTERM, empty when it did not end by itself within the limit.
std::optional<int> terminate(test::SpawnedProcess& process, std::chrono::milliseconds limit) {
    // SIGTERM, then a wait of up to `limit` for the exit code.
    process.signal(SIGTERM);
    return process.wait_exit(limit);
}

// A field of /proc/PID/status in kB ("VmRSS:"), 0 when it cannot be read.
long status_kb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        // strtol skips the spaces after the field name and stops at " kB".
        if (line.starts_with(field)) return std::strtol(line.c_str() + field.size(), nullptr, 10);
    }
    return 0;
}

// User and system CPU seconds of a process so far.
double process_cpu_seconds_of(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in parentheses may itself hold spaces or ")", so the fields are read after
    // the last ")".
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) return 0.0;
    std::istringstream fields(stat.substr(close + 2));
    std::string skip;
    // Eleven fields from state to cmajflt, which leaves utime and stime next, both in clock ticks.
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    long user = 0, system = 0;
    fields >> user >> system;
    return static_cast<double>(user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first ".601" file found anywhere below the root; a directory error ends the search, and the
// result is empty when nothing is found.
std::filesystem::path data_file_below(const std::filesystem::path& root) {
    std::error_code e;
    for (std::filesystem::recursive_directory_iterator it(root, e), end; !e && it != end; it.increment(e)) {
        if (it->path().extension() == ".601") return it->path();
    }
    return {};
}

template <typename Condition>
bool wait_for(Condition condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

void BM_FieldDayAt100TimesSpeed(benchmark::State& state) {
    const double hours = logging_run_options().field_day_hours;
    // Eight hours give 28800 × 13 = 374400 readings and 144000 fixes.
    const auto readings = static_cast<std::uint64_t>(std::llround(hours * 3600 * kReadingsPerSecond));
    const auto fixes = static_cast<std::uint64_t>(std::llround(hours * 3600 * kFixesPerSecond));
    for (auto _ : state) {
        BenchRoot root("zel-field-day");
        test::PseudoTerminal instrument, gps;
        const std::filesystem::path script = root.path() / "day.txt";
        // The script presses the program's keys with pauses between them; its last wait of an hour
        // outlasts the played day, which is 288 s for eight hours.
        std::ofstream(script) << "key L\nwait 1000\nkey F\nwait 600\nkey Enter\nwait 600\nkey G\nwait 3600000\n";
        const std::filesystem::path device_root = root.path() / "card";
        std::filesystem::create_directory(device_root);
        test::SpawnedProcess zel(
            {ZEL_GRAD601_EXE, "--headless", "--root", device_root.string(), "--script", script.string(), "--port",
             "COM1=" + instrument.path(), "--port", "COM2=" + gps.path()},
            root.path() / "zel.err");
        std::filesystem::path file;
        // Logging counts as started once a data file exists and holds "$STARTED"; the lambda also
        // keeps the file's path for later.
        const bool logging = zel.started() && wait_for([&] {
            file = data_file_below(device_root);
            return !file.empty() && file_text(file).find("$STARTED") != std::string::npos;
        }, 15s);
        if (!logging) {
            state.SkipWithError(("the program did not start logging: " + file_text(root.path() / "zel.err")).c_str());
            return;
        }

        NumberedGrad601 sentences(kReadingsPerSecond);
        WalkingReceiver receiver(kFixesPerSecond, {devsim::NmeaForm::Gga});
        const double cpu_before = process_cpu_seconds_of(zel.pid());
        // std::ref makes the writer call these two generators rather than copies; both outlive it.
        PacedWriter writer({{&instrument, kReadingsPerSecond * kSpeedUp, readings, std::ref(sentences)},
                            {&gps, kFixesPerSecond * kSpeedUp, fixes, std::ref(receiver)}});
        // The start of the day: once a tenth of it has been played, past every first allocation.
        const Seconds played_span(static_cast<double>(readings) / (kReadingsPerSecond * kSpeedUp));
        // 374400 / 1300 = 288 s played, so the early memory reading comes 28.8 s in.
        std::this_thread::sleep_for(played_span / 10);
        const long rss_start_kb = status_kb(zel.pid(), "VmRSS:");
        // The end of the day: everything played and the file no longer growing.
        wait_for([&] { return PacedWriter::Clock::now() >= writer.last_due(); },
                 std::chrono::milliseconds(static_cast<long>(played_span.count() * 1500)));
        // The wait before this one allowed 1.5 times the played span, 432 s for eight hours. This
        // one compares each size with the one 50 ms before and stops when they match, or after 30
        // s; the first poll never matches unless the file is empty.
        std::uintmax_t size = 0;
        wait_for([&] {
            const std::uintmax_t now = std::filesystem::file_size(file);
            return std::exchange(size, now) == now;
        }, 30s);
        // Wall time runs from the writer's start until the file stopped growing, so it includes
        // the settling.
        const double wall = Seconds(PacedWriter::Clock::now() - writer.start()).count();
        const long rss_end_kb = status_kb(zel.pid(), "VmRSS:");
        const double cpu = process_cpu_seconds_of(zel.pid()) - cpu_before;
        writer.stop();
        // An empty code (no exit within 10 s) differs from 0 and so fails the check below.
        const std::optional<int> code = terminate(zel, 10s);
        state.SetIterationTime(wall);

        const RecordedReadings recorded = recorded_readings(file, kRecordLength, readings);
        const std::string bytes = file_text(file);
        // The last two records must begin "X$F" and "X$P", in that order.
        const bool closed = bytes.size() >= 2 * kRecordLength &&
                            bytes.compare(bytes.size() - 2 * kRecordLength, 3, "X$F") == 0 &&
                            bytes.compare(bytes.size() - kRecordLength, 3, "X$P") == 0;
        state.counters["readings_played"] = static_cast<double>(readings);
        state.counters["readings_recorded"] = static_cast<double>(recorded.distinct);
        state.counters["readings_lost"] = static_cast<double>(recorded.lost());
        state.counters["gps_sentences_recorded"] =
            static_cast<double>(records_of_kind(file, kRecordLength, kGpsSentence.first));
        state.counters["rss_start_kb"] = static_cast<double>(rss_start_kb);
        state.counters["rss_end_kb"] = static_cast<double>(rss_end_kb);
        // Negative when memory shrank over the day.
        state.counters["rss_growth_kb"] = static_cast<double>(rss_end_kb - rss_start_kb);
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["file_mb"] = static_cast<double>(bytes.size()) / 1e6;
        // Only the first failed check is reported.
        if (writer.failed_writes() != 0) {
            state.SkipWithError("the pseudo-terminals did not take every sentence");
        } else if (!recorded.exactly_once()) {
            state.SkipWithError("readings were lost, repeated or broken");
        } else if (code != 0 || !closed) {
            state.SkipWithError("the program did not end with the file closed by its end records");
        } else if (rss_end_kb - rss_start_kb > 1024) {
            state.SkipWithError("resident memory grew by more than 1 MB over the day");
        }
    }
}
// The day is played once and timed by its own wall clock.
BENCHMARK(BM_FieldDayAt100TimesSpeed)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

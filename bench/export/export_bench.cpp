// zel-export on GRAD601 surveys of two sizes: the input read per second and the program's peak
// resident memory, for CSV (goal: above 100 MB/s, at disk speed) and GeoPackage. The program runs
// as a child process, so its peak memory is its own; a peak that stays put from 10 MB to 100 MB
// is memory that does not grow with the file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/records/header_records.h"
#include "core/records/line_block.h"
#include "core/records/sentence_records.h"
#include "core/records/stamped_records.h"
#include "gps/nmea/nmea_checksum.h"
#include "tests/support/survey_header.h"

namespace zel::bench {
namespace {

namespace fs = std::filesystem;
// Every record of the generated survey is this many bytes long; the time record below is appended
// as exactly R bytes.
constexpr std::size_t R = kLongRecord;

// Appends each record of a block in order; any range whose elements give data() and size() will
// do.
template <class Records>
void put(std::string& out, const Records& block) {
    for (const auto& r : block) out.append(r.data(), r.size());
}

// A GGA walking north-east from near Munich, a metre a second.
std::string gga(std::uint64_t second) {
    // Degrees per second: 0.7 m north over about 111 km a degree and 0.7 m east over about 74 km,
    // some 0.99 m a second together; after an hour the latitude has risen by 3600 × 0.7 / 111000 ≈
    // 0.0227°.
    const double lat = 48.1173 + static_cast<double>(second) * 0.7 / 111'000.0;
    const double lon = 11.5167 + static_cast<double>(second) * 0.7 / 74'000.0;
    char body[120];
    // Positions go out as degrees then decimal minutes: 48.1173 prints as "48" and 0.1173 × 60 =
    // 7.038, so "4807.03800". The time fields come from the second of the day.
    std::snprintf(body, sizeof body, "$GPGGA,%02d%02d%02d.00,%02d%08.5f,N,%03d%08.5f,E,1,08,0.9,545.4,M,46.9,M,,",
                  static_cast<int>(second / 3600 % 24), static_cast<int>(second / 60 % 60),
                  static_cast<int>(second % 60), static_cast<int>(lat), (lat - std::floor(lat)) * 60.0,
                  static_cast<int>(lon), (lon - std::floor(lon)) * 60.0);
    char sentence[128];
    // The checksum goes after "*" as two upper-case hex digits.
    std::snprintf(sentence, sizeof sentence, "%s*%02X", body, nmea_checksum(body));
    return sentence;
}

// Ten readings of two sensors a second, a fix each second, until the file holds `bytes`.
fs::path survey_of(std::size_t bytes) {
    // The name carries the size in MiB (100 << 20 gives "...-100.601"), so a file left by an
    // earlier run that is already big enough is reused without rebuilding it.
    const fs::path path = fs::temp_directory_path() / ("zel-bench-export-" + std::to_string(bytes >> 20) + ".601");
    if (fs::exists(path) && fs::file_size(path) >= bytes) return path;
    const HeaderValues header = test::survey_header({.type = InstrumentType::Grad601}, "BENCH", 0.1);
    const platform::LocalTime start{2026, 12, 14, 9, 0, 0, 0};
    std::string out;
    put(out, header_block<R>(header));
    LineBlockValues line;
    line.line_name = "1";
    put(out, line_block<R>(line, start));
    out.append(time_record<R>(start, 1000).data(), R);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    // Ten readings a second at 100 apiece make the tick a millisecond count, starting at the 1000
    // given to the time record.
    std::uint32_t tick = 1000;
    std::int32_t readings = 0, fixes = 0;
    std::size_t written = 0;
    char reading[40];
    // The file ends with the first whole second that brings it to at least `bytes`, so it
    // overshoots by less than one second's records.
    for (std::uint64_t second = 0; written + out.size() < bytes; ++second) {
        for (int k = 0; k < 10; ++k, tick += 100) {
            std::snprintf(reading, sizeof reading, "$PBAR,%.1f,%.1f", 50.0 * std::sin(tick * 1e-3),
                          20.0 * std::cos(tick * 7e-4));
            put(out, reading_sentence_records<R>(reading, ++readings, tick));
        }
        // The fix time starts at 09:00:00, the same as the survey's start.
        put(out, gps_sentence_records<R>(gga(9 * 3600 + second), kGpsSentence, ++fixes, GpsFlag::NewPosition, tick));
        // Writing out every 8 MiB keeps the generator's own buffer bounded; `written` counts what
        // has reached the file.
        if (out.size() > (8u << 20)) {
            file.write(out.data(), static_cast<std::streamsize>(out.size()));
            written += out.size();
            out.clear();
        }
    }
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return path;
}

// `status` is what wait4 fills in; `peak_kb` comes from ru_maxrss, which Linux gives in kilobytes.
struct ChildRun {
    int status = -1;
    double seconds = 0.0;
    long peak_kb = 0;
};

ChildRun run_export(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    std::vector<std::string> all{ZEL_EXPORT_EXE};
    all.insert(all.end(), args.begin(), args.end());
    // argv points into the strings of `all`, which must not change before execv.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The clock starts before fork, so the time includes starting the program.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execv(argv[0], argv.data());
        // If execv fails, the child leaves with 127 without running the parent's exit handlers,
        // and the benchmark reports a failed export.
        _exit(127);
    }
    ChildRun run;
    rusage usage{};
    // wait4 gives the usage of this child alone, so the peak memory is the export's and not the
    // benchmark's.
    wait4(pid, &run.status, 0, &usage);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peak_kb = usage.ru_maxrss;
    return run;
}

void BM_Export(benchmark::State& state, const char* format, std::size_t megabytes) {
    const fs::path survey = survey_of(megabytes << 20);
    const fs::path out = fs::temp_directory_path() / (std::string("zel-bench-export-out.") + format);
    for (auto _ : state) {
        // Removing the old output makes output_MB measure this run's file only.
        fs::remove(out);
        const ChildRun run = run_export({"--format", format, "--out", out.string(), survey.string()});
        if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
            state.SkipWithError("zel-export failed");
            break;
        }
        state.SetIterationTime(run.seconds);
        // Decimal megabytes of the actual survey size: 104857600 bytes read in 0.5 s give about
        // 209.7 MB/s.
        state.counters["MB_per_s"] = static_cast<double>(fs::file_size(survey)) / 1e6 / run.seconds;
        state.counters["peak_MB"] = static_cast<double>(run.peak_kb) / 1024.0;
        state.counters["output_MB"] = static_cast<double>(fs::file_size(out)) / 1e6;
    }
    fs::remove(out);
}
// One run each, timed by hand from the child's wall time.
BENCHMARK_CAPTURE(BM_Export, csv_10MB, "csv", 10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Export, csv_100MB, "csv", 100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Export, gpkg_10MB, "gpkg", 10)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_Export, gpkg_100MB, "gpkg", 100)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
}  // namespace zel::bench

BENCHMARK_MAIN();

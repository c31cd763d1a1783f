// Loading a position file of 1,000,000 positions: a data file of GGA sentence records as a long
// logging run writes them, and an ASCII table of the same walk. Both loaders read the file twice,
// convert every position and index it by pixel row. Memory is reported as the bytes the held
// positions take and the process's peak resident size after the load.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/records/sentence_records.h"
#include "gps/nmea/nmea_checksum.h"
#include "map/position_files/position_file_loader.h"

namespace zel {
namespace {

namespace fs = std::filesystem;

constexpr int kPositions = 1'000'000;

// A walk of survey lines one metre apart near 48 N 11 E, a position every 10 cm.
void walk_position(int i, double& lat_minutes, double& lon_minutes) {
    const int line = i / 500;
    const int along = line % 2 == 0 ? i % 500 : 499 - i % 500;
    lat_minutes = 7.0 + along * 0.1 / 1852.0;
    lon_minutes = 31.0 + line * 1.0 / 1236.0;
}

std::string gga(int i) {
    double lat = 0.0, lon = 0.0;
    walk_position(i, lat, lon);
    char body[128];
    std::snprintf(body, sizeof body, "$GNGGA,%02d%02d%02d.00,48%010.7f,N,011%010.7f,E,4,12,0.7,545.4,M,46.9,M,1.0,0000",
                  (i / 3600) % 24, (i / 60) % 60, i % 60, lat, lon);
    char sentence[140];
    std::snprintf(sentence, sizeof sentence, "%s*%02X", body, nmea_checksum(body));
    return sentence;
}

// The generated files take some 170 MB; they go when the program ends.
struct BenchFolder {
    fs::path path;
    BenchFolder() {
        std::string pattern = (fs::temp_directory_path() / "zel-bench-positions-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path.empty()) fs::remove_all(path, ignored);
    }
};

const fs::path& folder() {
    static const BenchFolder folder;
    return folder.path;
}

const fs::path& data_file() {
    static const fs::path path = [] {
        const fs::path p = folder() / "walk.601";
        std::ofstream out(p, std::ios::binary);
        auto line = [&](std::string text) { text.resize(kLongRecord - 1, ' '); out << text << '\n'; };
        line("ZEL601  W327GPS0 0 1");
        line("Hm WALK      0.100");
        line("G   0.00   0.00 3 011");
        for (int i = 0; i < kPositions; ++i)
            for (const auto& r : gps_sentence_records<kLongRecord>(gga(i), kGpsSentence, i + 1, GpsFlag::NewPosition,
                                                                   static_cast<platform::Tick>(1000 + i)))
                out.write(r.data(), r.size());
        return p;
    }();
    return path;
}

const fs::path& ascii_file() {
    static const fs::path path = [] {
        const fs::path p = folder() / "walk.txt";
        std::ofstream out(p, std::ios::binary);
        for (int i = 0; i < kPositions; ++i) {
            double lat = 0.0, lon = 0.0;
            walk_position(i, lat, lon);
            char text[96];
            std::snprintf(text, sizeof text, "P%d %.3f %.3f\r\n", i, 687000.0 + lon * 10.0, 5332000.0 + lat * 10.0);
            out << text;
        }
        return p;
    }();
    return path;
}

PositionLoadOptions options(std::int64_t limit) {
    PositionLoadOptions o;
    o.transform = MapTransform{687300.0, 5332400.0, 106, 106, 21.2};
    o.position_limit = limit;
    return o;
}

void report(benchmark::State& state, const PositionFileLoad& load, const fs::path& file) {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["positions"] = static_cast<double>(load.positions.size());
    state.counters["held_MB"] = static_cast<double>(load.positions.capacity() * sizeof(ExternalPosition)) / 1e6;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1e3;
    state.counters["file_MB"] = static_cast<double>(fs::file_size(file)) / 1e6;
    state.SetItemsProcessed(state.iterations() * load.positions.thinning().total);
}

void BM_DataFile(benchmark::State& state) {
    const fs::path& file = data_file();
    PositionFileLoad load;
    for (auto _ : state) {
        load = load_data_file(file, options(state.range(0)));
        if (!load.ok()) state.SkipWithError("load failed");
    }
    report(state, load, file);
}

void BM_AsciiFile(benchmark::State& state) {
    const fs::path& file = ascii_file();
    const AsciiTableSettings table{AsciiCoordinates::UtmMetres, 1, 2, AsciiDelimiter::Space};
    PositionFileLoad load;
    for (auto _ : state) {
        load = load_ascii_file(file, table, options(state.range(0)));
        if (!load.ok()) state.SkipWithError("load failed");
    }
    report(state, load, file);
}

// All positions held, and thinned to a tenth by a lower limit.
BENCHMARK(BM_DataFile)->Arg(kPositions)->Arg(kPositions / 10)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AsciiFile)->Arg(kPositions)->Arg(kPositions / 10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace zel

BENCHMARK_MAIN();

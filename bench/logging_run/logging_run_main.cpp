// Google Benchmark's main with two flags of our own taken off the command line first:
//   --step_seconds=S   each rate of the sustained-rate steps plays for S seconds (default 4)
//   --load_seconds=S   the nominal load plays for S seconds (default 60)
//   --field_day_hours=H  the field day played at a hundred times its speed lasts H hours (default 8)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "bench/logging_run/bench_options.h"

namespace zel::bench {

LoggingRunOptions& logging_run_options() {
    static LoggingRunOptions options;
    return options;
}

namespace {

// Reads "--name=value" into `value`; false when the argument is another one.
bool positive_flag(std::string_view arg, std::string_view name, double& value) {
    if (!arg.starts_with(name) || arg.size() <= name.size() || arg[name.size()] != '=') return false;
    const std::string text(arg.substr(name.size() + 1));
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(parsed > 0.0)) {
        std::fprintf(stderr, "%.*s needs a positive number\n", static_cast<int>(name.size()), name.data());
        std::exit(2);
    }
    value = parsed;
    return true;
}

}  // namespace
}  // namespace zel::bench

int main(int argc, char** argv) {
    zel::bench::LoggingRunOptions& options = zel::bench::logging_run_options();
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (zel::bench::positive_flag(arg, "--step_seconds", options.step_seconds)) continue;
        if (zel::bench::positive_flag(arg, "--load_seconds", options.load_seconds)) continue;
        if (zel::bench::positive_flag(arg, "--field_day_hours", options.field_day_hours)) continue;
        argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#pragma once

// Durations the benchmarks take from their own command-line flags (see logging_run_main.cpp).

namespace zel::bench {

struct LoggingRunOptions {
    double step_seconds = 4.0;   // --step_seconds: how long each rate of the rate steps is played
    double load_seconds = 60.0;  // --load_seconds: how long the nominal load is played
    double field_day_hours = 8.0;  // --field_day_hours: the length of the compressed field day
};

LoggingRunOptions& logging_run_options();

}  // namespace zel::bench

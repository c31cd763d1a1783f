#pragma once

// The highest rate at which a stream instrument's frames or sentences, played numbered into its
// pseudo-terminal, are recorded whole while Logging with the profile drawn. Each step is a run of
// its own: "&Logging", a data file and "&Go", then a writer thread plays the step's numbered
// emissions at its rate. A rate counts as sustained when the data file holds every one exactly
// once and in the order sent, and the last one was recorded within kMaxLag of being due: a program
// that cannot keep up builds a backlog that grows with every second played.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "bench/support/numbered_records.h"
#include "bench/support/stream_run_rig.h"

namespace zel::bench {

inline constexpr double kRateStepSeconds = 4.0;
inline constexpr std::chrono::duration<double> kMaxLag{0.1};
inline constexpr std::chrono::duration<double> kDrainLimit{5.0};

// What a family's rate benchmark brings of its own.
struct StreamRate {
    using Emission = std::function<std::string(std::uint64_t n)>;

    std::span<const double> rates;  // stepped up in turn
    // The bytes of emission n (0, 1, ...) of a step that plays `count` of them, numbered so that
    // the data file tells which were recorded.
    std::function<Emission(std::uint64_t count)> numbered;
    RecordNumber record_number;
    // Between "&Logging" and the data file, and between "&Go" and the writer: an error ends the step.
    std::function<std::string(StreamRunRig&)> before_go;
    std::function<std::string(StreamRunRig&)> after_go;
};

struct RateStep {
    double rate = 0.0;
    std::uint64_t played = 0;
    NumberedRecords recorded;
    double lag_seconds = 0.0;
    std::uint64_t failed_writes = 0;
    std::string error;

    bool sustained() const {
        return error.empty() && failed_writes == 0 && recorded.exactly_once_in_order() &&
               lag_seconds <= kMaxLag.count();
    }
};

RateStep play_rate(StreamRunRig& rig, const StreamRate& stream, double rate);

// The rates stepped up until one is not sustained; the highest sustained one and the first that
// failed with what failed, as the benchmark's counters.
void measure_highest_rate(benchmark::State& state, StreamRunRig& rig, const StreamRate& stream);

// An "after &Go" step for a family whose decimation is set to pass every reading.
std::string decimation_is_one(StreamRunRig& rig);

}  // namespace zel::bench

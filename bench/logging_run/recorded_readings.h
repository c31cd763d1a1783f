#pragma once

// The readings a data file holds, checked against the sequence number each played sentence
// carries in its last field: every number 0..expected-1 must be there exactly once, whole, and
// the reading counters of the trailers must run 1, 2, 3... without a gap.

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace zel::bench {

struct RecordedReadings {
    std::uint64_t expected = 0;
    std::uint64_t families = 0;    // reading sentence families in the file
    std::uint64_t distinct = 0;    // sequence numbers found at least once
    std::uint64_t duplicated = 0;  // families repeating a number already found
    // Families without a trailer, with an unreadable or out-of-range number, or whose trailer
    // counter is out of step.
    std::uint64_t broken = 0;

    std::uint64_t lost() const { return expected - distinct; }
    bool exactly_once() const { return distinct == expected && duplicated == 0 && broken == 0; }
};

// An unreadable file counts every reading as lost.
RecordedReadings recorded_readings(const std::filesystem::path& file, std::size_t record_length,
                                   std::uint64_t expected);

// How many records of the file start with `kind`; 0 for an unreadable file.
std::uint64_t records_of_kind(const std::filesystem::path& file, std::size_t record_length, char kind);

}  // namespace zel::bench

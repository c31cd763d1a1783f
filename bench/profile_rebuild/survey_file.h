#pragma once

// A long survey's GRAD601 data file, written once per size with the program's own file creation
// and record writer at a survey's pace: 13 readings and ten GGA fixes a second, a station marker
// every ten seconds, all on one line.

#include <cstdint>
#include <filesystem>

namespace zel::bench {

// The file of at least `bytes` bytes, made on first use and removed when the program ends;
// an empty path when it could not be made.
const std::filesystem::path& survey_file(std::uint64_t bytes);

}  // namespace zel::bench

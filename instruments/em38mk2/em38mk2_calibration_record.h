#pragma once

// A calibration record read back: "O", its number 1 to 6, then the factor and the value it
// replaced, each "%10.3f".
//   O1     1.250      0.000

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "instruments/em38mk2/em38mk2_frame.h"

namespace zel {

struct Em38Mk2CalibrationRecord {
    std::size_t factor = 0;  // the factor it stands for: O1 c4, O2 c5, O3 c0, O4 c1, O5 c2, O6 c3
    std::optional<float> value;
    std::optional<float> previous;
};

// Nothing for a record too short for both fields or without a number 1 to 6.
std::optional<Em38Mk2CalibrationRecord> read_em38mk2_calibration_record(std::string_view record);

// The factors of a header's six calibration records, "O1" first, each its factor and previous value.
Em38Mk2Factors em38mk2_header_factors(const std::array<std::array<double, 2>, 6>& records);

}  // namespace zel

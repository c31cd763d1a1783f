/*
 * Maps the six EM38-MK2 calibration records onto the factor array. The record number in column 1
 * picks the factor through kFactorOfRecord, and the current and previous values come from
 * fixed-width fields.
 */
#include "instruments/em38mk2/em38mk2_calibration_record.h"

#include "instruments/family/record_number.h"

namespace zel {

namespace {

constexpr std::size_t kNumberColumn = 1;
constexpr std::size_t kValueColumn = 2;
constexpr std::size_t kPreviousColumn = 13;
constexpr std::size_t kFieldWidth = 10;

// Record n fills factor kFactorOfRecord[n - 1]: record 1 goes to factor 4 and record 3 to factor
// 0.
constexpr std::size_t kFactorOfRecord[] = {4, 5, 0, 1, 2, 3};

}  // namespace

std::optional<Em38Mk2CalibrationRecord> read_em38mk2_calibration_record(std::string_view record) {
    // The line must reach the end of the previous-value field, which covers columns 13 to 22.
    if (record.size() < kPreviousColumn + kFieldWidth) return std::nullopt;
    // Only a single digit from 1 to 6 is accepted; '0', '7' or a letter gives nothing.
    const int number = record[kNumberColumn] - '0';
    if (number < 1 || number > 6) return std::nullopt;
    return Em38Mk2CalibrationRecord{kFactorOfRecord[number - 1],
                                    record_number<float>(record, kValueColumn, kFieldWidth),
                                    record_number<float>(record, kPreviousColumn, kFieldWidth)};
}

Em38Mk2Factors em38mk2_header_factors(const std::array<std::array<double, 2>, 6>& records) {
    Em38Mk2Factors factors{};
    // Only the first value of each pair is used, narrowed to float.
    for (std::size_t k = 0; k < records.size(); ++k) factors[kFactorOfRecord[k]] = static_cast<float>(records[k][0]);
    return factors;
}

}  // namespace zel

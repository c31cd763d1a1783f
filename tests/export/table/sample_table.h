#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "export/table/table_writer.h"

namespace zel::test {

// Three readings on two survey lines, in UTM zone 33 north: the second has no place and a value
// that is not a number, the first a negative value and no note, a note holds a comma.
inline TableSchema sample_schema() {
    return {{{"line", ColumnType::Text}, {"station", ColumnType::Integer}, {"value", ColumnType::Real, 2},
             {"note", ColumnType::Text}},
            32633,
            "readings"};
}

inline const RowPlace kFirstPlace{500000.5, 5400000.25, 48.75, 15.0};
inline const RowPlace kThirdPlace{500010.0, 5400020.0, 48.7502, 15.0001};
inline constexpr std::int64_t kFirstUtcMs = 1700000000123;  // 2023-11-14 22:13:20.123 UTC

inline void write_sample(TableWriter& writer) {
    using namespace std::string_literals;
    writer.start_line("L 1");
    writer.write({{"L 1"s, std::int64_t{1}, -3.25, {}}, kFirstPlace, kFirstUtcMs});
    writer.write({{"L 1"s, std::int64_t{2}, std::numeric_limits<double>::quiet_NaN(), "a, b"s}, {}, kFirstUtcMs + 500});
    writer.start_line("L 2");
    writer.write({{"L 2"s, std::int64_t{3}, 7.5, "end"s}, kThirdPlace, {}});
    writer.finish();
}

}  // namespace zel::test

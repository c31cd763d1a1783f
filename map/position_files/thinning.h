#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zel {

// How many of a file's positions are held: every step-th, starting with the first, and at most
// display_count of them.
struct Thinning {
    std::int64_t total = 0;          // positions in the file (P)
    std::int64_t display_count = 0;  // the most positions held (N)
    int step = 1;                    // k

    bool thinned() const { return step > 1; }
    // Entries the arrays are sized for: a margin over what is held.
    std::int64_t capacity() const { return thinned() ? display_count + 50 : total + 100; }
    bool operator==(const Thinning&) const = default;
};

// The most positions held for a given amount of available physical memory: the arrays of the
// positions take about a tenth of it.
std::int64_t position_limit(std::uint64_t available_bytes);

// All positions when they fit under the limit; otherwise the smallest step from 2 upwards that
// brings them under it. The display count never exceeds the limit, even when no step below
// 10000 is enough.
Thinning thin_positions(std::int64_t total, std::int64_t limit);

// The operator's message after counting, shown with the caption kThinningCaption.
std::string thinning_message(const Thinning& thinning);
inline constexpr std::string_view kThinningCaption = "INFORMATION";

}  // namespace zel

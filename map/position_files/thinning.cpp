/*
 * Sizes the position arrays from the available memory, chooses a thinning step that brings the
 * position count under that limit, and formats the count message shown to the operator.
 */
#include "map/position_files/thinning.h"

#include <algorithm>
#include <cstdio>

#include "map/position_files/external_positions.h"

namespace zel {

namespace {

constexpr int kMaxStep = 10000;

}  // namespace

std::int64_t position_limit(std::uint64_t available_bytes) {
    const std::uint64_t fifth = available_bytes / 5;
    // Four fifths, halved and then quartered, make a tenth: 1,000,000,000 bytes give 200,000,000,
    // then 800,000,000, then 400,000,000, then 100,000,000.
    const std::uint64_t tenth = ((fifth * 4) / 2) / 4;
    // A tenth of the memory in bytes, not in positions: each position costs its entry.
    return static_cast<std::int64_t>(tenth / sizeof(ExternalPosition));
}

Thinning thin_positions(std::int64_t total, std::int64_t limit) {
    Thinning t;
    t.total = std::max<std::int64_t>(total, 0);
    limit = std::max<std::int64_t>(limit, 0);
    if (t.total <= limit) {
        t.display_count = t.total;
        return t;
    }
    // With 25 positions and a limit of 10, step 2 leaves 12, so the step becomes 3, which leaves
    // 8.
    t.step = 2;
    while (t.step < kMaxStep && t.total / t.step >= limit) ++t.step;
    // Once the step reaches 10000 the quotient can still exceed the limit, so min caps the count
    // at the limit.
    t.display_count = std::min(t.total / t.step, limit);
    return t;
}

std::string thinning_message(const Thinning& t) {
    char text[200];
    const long total = static_cast<long>(t.total);
    const long shown = static_cast<long>(t.display_count);
    // snprintf truncates the text to the 200-byte buffer, and %3d pads the step to three columns.
    if (t.thinned())
        std::snprintf(text, sizeof text, "%s %ld\r\n%s %ld\r\n%s%3d%s", "Total Number of Positions:      ", total,
                      "Number of Positions to display: ", shown, "Every ", t.step, "  position will be displayed");
    else
        std::snprintf(text, sizeof text, "%s %ld\r\n %s %ld\r\n%s", "Total Number of Positions:      ", total,
                      "Number of Positions to Display: ", shown, "All positions will be displayed");
    return text;
}

}  // namespace zel

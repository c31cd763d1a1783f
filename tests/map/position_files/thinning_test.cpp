/*
 * Checks how a count of positions is thinned to fit a limit. thin_positions picks a step and the
 * number of positions shown, position_limit derives the limit from the memory available, and
 * thinning_message and capacity turn a result into the operator's text and a buffer size.
 */
#include "map/position_files/thinning.h"

#include <gtest/gtest.h>

#include "map/position_files/external_positions.h"

namespace zel {
namespace {

TEST(Thinning, SmallestStepThatFitsTheLimit) {
    struct Case {
        std::int64_t total, limit;
        Thinning expected;
    };
    // Up to the limit the step stays 1. Above it the step grows until total / step falls below the
    // limit: 25 needs step 3, which shows 8. A zero limit and a huge total both stop at step
    // 10000, and a negative total counts as zero.
    const Case cases[] = {
        {0, 10, {0, 0, 1}},
        {10, 10, {10, 10, 1}},
        {11, 10, {11, 5, 2}},
        {25, 10, {25, 8, 3}},
        {20, 10, {20, 6, 3}},  // 20 / 2 is not below the limit
        // No step below 10000 is enough: never more than the limit.
        {1'000'000'000'000, 10, {1'000'000'000'000, 10, 10000}},
        {5, 0, {5, 0, 10000}},
        {-3, 10, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " over " << c.limit);
        EXPECT_EQ(thin_positions(c.total, c.limit), c.expected);
    }
}

TEST(Thinning, LimitIsATenthOfTheMemoryAvailable) {
    for (const std::uint64_t bytes : {0ull, 239ull, 240ull, 1ull << 20, 3'000'000'000ull}) {
        SCOPED_TRACE(bytes);
        // The limit is the largest count whose entries fit in a tenth of the bytes: one more entry
        // would not fit, and 0 bytes allows none.
        const std::uint64_t held = static_cast<std::uint64_t>(position_limit(bytes)) * sizeof(ExternalPosition);
        EXPECT_LE(held, bytes / 10);
        EXPECT_GT(held + sizeof(ExternalPosition), bytes / 10);
    }
}

TEST(Thinning, TellsTheOperatorHowManyAreShown) {
    // The texts are compared byte for byte, so their uneven spacing and capitalisation are part of
    // what is expected.
    EXPECT_EQ(thinning_message({1234, 1234, 1}),
              "Total Number of Positions:       1234\r\n Number of Positions to Display:  1234\r\n"
              "All positions will be displayed");
    EXPECT_EQ(thinning_message({2'000'000, 181'818, 11}),
              "Total Number of Positions:       2000000\r\nNumber of Positions to display:  181818\r\n"
              "Every  11  position will be displayed");
    EXPECT_EQ(kThinningCaption, "INFORMATION");
    // Capacity leaves a margin over what is held.
    EXPECT_EQ((Thinning{1234, 1234, 1}).capacity(), 1334);
    EXPECT_EQ((Thinning{2'000'000, 181'818, 11}).capacity(), 181'868);
}

}  // namespace
}  // namespace zel

// The track's pixel index: entries kept in row order, and the rows of a strip found by search.
#include "map/map_view/pixel_index.h"

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(PixelIndex, KeepsEntriesInRowOrderUntilFull) {
    std::array<std::int32_t, 4> xs{};
    std::array<std::int32_t, 4> ys{};
    std::int32_t count = 0;
    PixelIndex index{xs, ys, count};
    EXPECT_TRUE(index.insert({1, 50}));
    EXPECT_TRUE(index.insert({2, 10}));
    EXPECT_TRUE(index.insert({3, 50}));
    EXPECT_TRUE(index.insert({4, 30}));
    EXPECT_FALSE(index.insert({5, 0}));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(ys, (std::array<std::int32_t, 4>{10, 30, 50, 50}));
    EXPECT_EQ(xs, (std::array<std::int32_t, 4>{2, 4, 1, 3}));

    const IndexRange middle = rows_between(ys, 11, 50);
    EXPECT_EQ(middle.first, 1u);
    EXPECT_EQ(middle.last, 4u);
    const IndexRange none = rows_between(ys, 31, 49);
    EXPECT_EQ(none.first, none.last);
}

}  // namespace
}  // namespace zel

#include "map/position_files/external_positions.h"

#include <gtest/gtest.h>

#include "tests/map/position_files/position_test_support.h"

namespace zel {
namespace {

TEST(ExternalPositions, HoldsAtMostTheDisplayCountIndexedByPixelRow) {
    const MapTransform t{0.0, 0.0, 106, 106, 10.0};
    ExternalPositions held(thin_positions(6, 4));  // every second, at most 3
    ASSERT_EQ(held.thinning(), (Thinning{6, 3, 2}));
    EXPECT_EQ(held.capacity(), 53u);
    EXPECT_TRUE(held.keep(0.0, 5.0, t));
    EXPECT_FALSE(held.keep(1e300, 0.0, t));  // no pixel for it: not held, no room taken
    EXPECT_TRUE(held.keep(1.0, -5.0, t));
    EXPECT_TRUE(held.keep(2.0, 0.0, t));
    EXPECT_TRUE(held.full());
    EXPECT_FALSE(held.keep(3.0, 0.0, t));
    held.finish();
    ASSERT_EQ(held.size(), 3u);
    EXPECT_EQ(held.positions()[0], (ExternalPosition{0.0, 5.0, {106, 56}}));
    EXPECT_EQ(held.positions()[1], (ExternalPosition{2.0, 0.0, {126, 106}}));
    EXPECT_EQ(held.positions()[2], (ExternalPosition{1.0, -5.0, {116, 156}}));
}

TEST(ExternalPositions, NewPixelsAfterAScaleChange) {
    ExternalPositions held(thin_positions(3, 100));
    const MapTransform before{0.0, 0.0, 106, 106, 10.0};
    for (const double north : {1.0, -1.0, 3.0e6}) held.keep(0.0, north, before);
    held.finish();
    // Ten times the scale: the far position no longer has a pixel and leaves the index.
    const MapTransform after{0.0, 0.0, 106, 106, 1000.0};
    held.rebuild_pixels(after);
    EXPECT_TRUE(test::indexed_by_pixel_row(held, after));
    EXPECT_EQ(test::sorted_points(held), (std::vector<std::pair<double, double>>{{0.0, -1.0}, {0.0, 1.0}}));
}

}  // namespace
}  // namespace zel

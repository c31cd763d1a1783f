// The profile rebuilt from an EM61 file: readings older than a nulling are drawn with the offsets
// in force when they were taken, which the nulling's records keep as their previous offsets.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "instruments/em61/em61_rebuild.h"
#include "tests/support/temp_dir.h"

namespace zel {
namespace {

std::string record(std::string text) {
    text.resize(26, ' ');
    return text + "\n";
}

TEST(Em61Rebuild, ReadingsBeforeANullingAreDrawnWithTheOffsetsBeforeIt) {
    const test::TempDir dir{"zel-em61-rebuild"};
    const std::filesystem::path file = dir.path() / "LINE.H61";
    const std::string reading = "T\x15  8.0 16.0124 ";  // "H" range: channels 1.5 and 3.0
    std::ofstream(file, std::ios::binary) << record("Z13122026 10:00:00") << record(reading + "      1000")
                                          << record("O     1.00      0.00") << record("O     2.00      0.00")
                                          << record(reading + "      2000");
    RebuildView view;
    view.shown = {true, true};
    const RebuildFamily family = em61_rebuild_family(0, false, {10.0f, 10.0f}, {1.0f, 2.0f});
    const std::vector<TraceSegment> segments = rebuild_profile(file, 27, family, view);
    ASSERT_EQ(segments.size(), 1u);
    const auto& ch1 = segments[0].channels[0];
    const auto& ch2 = segments[0].channels[1];
    ASSERT_EQ(ch1.size(), 2u);
    ASSERT_EQ(ch2.size(), 2u);
    // Newest first: with the offsets now in force (0.5 and 1.0), then with none (1.5 and 3.0).
    EXPECT_EQ(ch1[0].row, 95);
    EXPECT_EQ(ch2[0].row, 90);
    EXPECT_EQ(ch1[1].row, 85);
    EXPECT_EQ(ch2[1].row, 70);
    EXPECT_EQ(ch1[0].x - ch1[1].x, 2);
}

}  // namespace
}  // namespace zel

/*
 * Checks how track_capacity sizes the track from free memory, the warning text built from it, and
 * reading free memory from a meminfo file.
 */
#include "map/map_view/track_capacity.h"

#include <gtest/gtest.h>

#include "platform/power/power_status.h"
#include "tests/support/run_program.h"

namespace zel::test {
namespace {

TEST(TrackCapacity, HalfAnHourLessForEveryStepThatDoesNotFitFourFifthsOfFreeMemory) {
    struct Case {
        std::uint64_t free_bytes;
        std::int32_t positions;  // 0: not even one hour fits
        int reductions;
    };
    // Four fifths of 438005 is 350404, enough for 14600 elements of 24 bytes: 14400 positions plus
    // the 200 added to length. At 438000 it is exactly 350400 and does not fit, so one step takes
    // off 1800 positions. At 114000 four fifths is exactly 3800 elements, so not even 3600
    // positions fit.
    const Case cases[] = {
        {100'000'000, 14400, 0},
        {438'005, 14400, 0},  // four fifths is 350404: 14600 elements of 24 bytes just fit
        {438'000, 12600, 1},  // exactly 350400 is not enough
        {250'000, 7200, 4},
        {114'005, 3600, 6},
        {114'000, 0, 0},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free_bytes);
        const std::optional<TrackCapacity> capacity = track_capacity(c.free_bytes);
        if (c.positions == 0) {
            EXPECT_FALSE(capacity);
            continue;
        }
        ASSERT_TRUE(capacity);
        EXPECT_EQ(capacity->positions, c.positions);
        EXPECT_EQ(capacity->length, c.positions + 200);
        EXPECT_EQ(capacity->reductions, c.reductions);
    }
}

TEST(TrackCapacity, WarningGivesThePositionsAndHoursOnTwoLines) {
    EXPECT_EQ(track_warning_text(*track_capacity(250'000)),
              "Max Number of Positions: 7200\r\n(2.0 hours at 1 position/s)");
    EXPECT_EQ(track_warning_text(*track_capacity(438'000)),
              "Max Number of Positions: 12600\r\n(3.5 hours at 1 position/s)");
    EXPECT_EQ(track_warning_text(*track_capacity(114'005)),
              "Max Number of Positions: 3600\r\n(1.0 hours at 1 position/s)");
}

TEST(TrackCapacity, FreeMemoryIsReadFromTheMemInfoFile) {
    TempDir dir;
    // The file's 245 is read as kilobytes; 250880 bytes gives 7200 positions.
    EXPECT_EQ(platform::free_memory_bytes(fake_meminfo(dir, 245).string()), 245u * 1024u);
    EXPECT_EQ(track_capacity(*platform::free_memory_bytes(fake_meminfo(dir, 245).string()))->positions, 7200);
    EXPECT_FALSE(platform::free_memory_bytes((dir / "missing").string()));
}

}  // namespace
}  // namespace zel::test

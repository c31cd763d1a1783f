#include "core/run/storage_outlook.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// Looks five seconds apart at a run writing 1,000 bytes a second.
TEST(StorageOutlook, WarnsWhenTheFreeSpaceLastsLessThanTenMinutesAtTheRateWritten) {
    struct Case {
        const char* name;
        std::uint64_t free;
        std::optional<int> minutes;
    };
    for (const Case& c : {Case{"an hour left", 3'600'000, std::nullopt}, Case{"ten minutes", 600'000, std::nullopt},
                          Case{"just under ten", 599'000, 9}, Case{"five", 300'000, 5},
                          Case{"seconds", 30'000, 0}, Case{"unknown", 0, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        StorageOutlook outlook;
        const std::optional<std::uint64_t> free =
            c.free == 0 ? std::nullopt : std::optional<std::uint64_t>(c.free);
        EXPECT_EQ(outlook.look(0, 10'000, free), std::nullopt) << "no rate on the first look";
        EXPECT_EQ(outlook.look(kStorageLookMs, 15'000, free), c.minutes);
    }
}

TEST(StorageOutlook, LooksOnlyWhenDueAndStartsOverForANewFile) {
    StorageOutlook outlook;
    outlook.look(0, 0, 100'000);
    EXPECT_FALSE(outlook.due(kStorageLookMs - 1, 5'000));
    EXPECT_EQ(outlook.look(kStorageLookMs - 1, 5'000, 100'000), std::nullopt) << "not due: the old answer";
    ASSERT_EQ(outlook.look(kStorageLookMs, 5'000, 100'000), 1);
    // A pause writes nothing: no rate, no warning, however little space is left.
    EXPECT_EQ(outlook.look(2 * kStorageLookMs, 5'000, 100'000), std::nullopt);
    // Writing again at the old rate: the warning is back at once, from a rate the pause lowered
    // (500, then 750 bytes a second): two minutes instead of one.
    EXPECT_EQ(outlook.look(3 * kStorageLookMs, 10'000, 100'000), 2);
    // A new file has fewer bytes: due at once, and the rate starts over.
    EXPECT_TRUE(outlook.due(3 * kStorageLookMs + 1, 100));
    EXPECT_EQ(outlook.look(3 * kStorageLookMs + 1, 100, 100'000), std::nullopt);
}

TEST(StorageOutlook, WarningTexts) {
    EXPECT_EQ(storage_warning_text(9), "CARD 9min");
    EXPECT_EQ(storage_warning_text(1), "CARD 1min");
    EXPECT_EQ(storage_warning_text(0), "CARD <1min");
}

}  // namespace
}  // namespace zel

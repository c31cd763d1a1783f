#include <gtest/gtest.h>

#include "display/layout/child_windows.h"
#include "display/profile/profile_resources.h"
#include "platform/ui/controls/controls.h"
#include "tests/app/run/logging_screen_fixture.h"
#include "tests/support/golden.h"

namespace zel {
namespace {

using namespace platform;
using test::LoggingScreen;

constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kSilver = rgb(192, 192, 192);

TEST(LoggingScreen, EmptyWindowInMonitorPictures) {
    for (Size client : {Size{240, 320}, Size{320, 240}}) {
        LoggingScreen s(client);
        ASSERT_EQ(s.started, std::nullopt);
        const std::string name = std::to_string(client.width) + "x" + std::to_string(client.height);
        EXPECT_TRUE(test::matches_golden(s.screen(), std::string(ZEL_SOURCE_DIR) + "/tests/app/run/golden/logging_monitor_" +
                                                         name + ".png"));
    }
}

}  // namespace
}  // namespace zel

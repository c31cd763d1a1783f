#include "tools/desktop/desktop_entry.h"

#include <gtest/gtest.h>

namespace zel::desktop {
namespace {

// The desktop shows the model of the build the entry starts, so a row with the wrong build
// shows up here as the wrong name.
TEST(DesktopEntry, NamesTheModelAndStartsTheBuildsExecutable) {
    struct Case {
        const char* build;
        const char* name_line;
    };
    const Case cases[] = {
        {"grad601", "Name=ZEL GRAD601\n"},
        {"grad601-walksim", "Name=ZEL GRAD601 (simulated walk)\n"},
        {"em61f3", "Name=ZEL EM61/F3\n"},
        {"em38b", "Name=ZEL EM38B\n"},
        {"em38-alt", "Name=ZEL EM38 (posting reader)\n"},
        {"em34", "Name=ZEL EM34-3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.build);
        const std::optional<DesktopBuild> b = desktop_build(c.build);
        ASSERT_TRUE(b.has_value());
        const std::string entry = desktop_entry(*b);
        EXPECT_NE(entry.find(c.name_line), std::string::npos) << entry;
        EXPECT_NE(entry.find("\nExec=zel-" + std::string(c.build) + "\n"), std::string::npos) << entry;
        EXPECT_NE(entry.find("\nIcon=zel-" + std::string(c.build) + "\n"), std::string::npos) << entry;
    }
}

TEST(DesktopEntry, UnknownBuildHasNoEntry) {
    EXPECT_FALSE(desktop_build("grad602").has_value());
    EXPECT_FALSE(desktop_build("zel-grad601").has_value());
}

}  // namespace
}  // namespace zel::desktop

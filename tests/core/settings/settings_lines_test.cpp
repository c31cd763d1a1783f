/*
 * Checks that the settings line table matches the Settings fields it points at, and that the
 * sensors line's check depends on the build. Each line's format, check kind and load rule must fit
 * the type of its field. Both tests walk settings_lines() and reach each field through
 * line.field(s).
 */
#include "core/settings/settings_lines.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

// Each line's format must match the kind of value it names, or reading and writing it would fail.
TEST(SettingsLines, EveryLineNamesASettingOfItsFormat) {
    Settings s;
    for (const SettingsLine& line : settings_lines()) {
        SCOPED_TRACE(line.name);
        SettingRef ref = line.field(s);
        switch (line.format) {
        case LineFormat::Integer:
        case LineFormat::Long: EXPECT_TRUE(std::holds_alternative<int*>(ref)); break;
        case LineFormat::RealFloat: EXPECT_TRUE(std::holds_alternative<float*>(ref)); break;
        case LineFormat::RealDouble: EXPECT_TRUE(std::holds_alternative<double*>(ref)); break;
        case LineFormat::Text: EXPECT_TRUE(std::holds_alternative<std::string*>(ref)); break;
        }
        // Range checks are only tried on int fields and Above checks only on float fields, so any
        // line that uses one must point at a field of that type.
        if (line.check.kind == CheckKind::Range) {
            EXPECT_TRUE(std::holds_alternative<int*>(ref));
        }
        if (line.check.kind == CheckKind::Above) {
            EXPECT_TRUE(std::holds_alternative<float*>(ref));
        }
        if (line.on_load == OnLoad::Discard) {
            EXPECT_TRUE(std::holds_alternative<float*>(ref));
        }
    }
}

TEST(SettingsLines, TheSensorsLineIsCheckedOnlyInTheG823Build) {
    Settings s;
    // With sensors at 0, the check must pass in the GRAD601 build and fail in the G823 build.
    s.sensors = 0;
    int present_checked = 0;
    for (BuildConfig build : {kGrad601Build, BuildConfig{.type = InstrumentType::G823}}) {
        for (const SettingsLine& line : settings_lines()) {
            // Comparing the SettingRef with one built from &s.sensors picks out the line naming
            // that field. Lines absent from the build are skipped.
            if (!line.present(build) || line.field(s) != SettingRef(&s.sensors)) continue;
            bool ok = passes_check(line.check, s, line.field(s));
            EXPECT_EQ(ok, build.type != InstrumentType::G823);
            ++present_checked;
        }
    }
    EXPECT_EQ(present_checked, 2);  // exactly one sensors line in each build
}

}  // namespace
}  // namespace zel

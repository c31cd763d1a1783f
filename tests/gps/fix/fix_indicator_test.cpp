/*
 * Tests the fix-quality indicator helpers. quality_text turns a quality character into a short
 * label. warning_applies decides from a WarningMask whether a reading's sentence type, satellite
 * count, quality and DOP call for a warning. IndicatorToggle alternates which of two circles
 * carries the colour. The first two tests are tables, so a new case needs only a new row.
 */
#include "gps/fix/fix_indicator.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(FixIndicatorTest, QualityTexts) {
    // Digits 3 and 9 read as RTK followed by the digit, while a letter and the null character both
    // fall back to UNKW.
    const std::pair<char, const char*> cases[] = {{'0', "NO FIX"}, {'1', "AGPS"}, {'2', "DGPS"}, {'3', "RTK3"},
                                                  {'9', "RTK9"},   {'A', "UNKW"}, {'\0', "UNKW"}};
    // Printing int(c) keeps the null case readable in a failure message, since '\0' prints as
    // nothing.
    for (const auto& [c, text] : cases) EXPECT_EQ(quality_text(c), text) << int(c);
}

TEST(FixIndicatorTest, TheWarningMask) {
    struct Case {
        const char* name;
        WarningMask mask;
        GpsSentenceType type;
        int satellites;
        int quality;
        float dop;
        bool warns;
    };
    // In these cases, 4 satellites warn and 8 do not, and a DOP of 4.1 warns against the 4.0 given
    // here.
    const WarningMask dgps_equal_only{true, 2, QualityMatch::EqualOnly, 4.0f, 5};
    const WarningMask dgps_or_above{true, 2, QualityMatch::EqualOrAbove, 4.0f, 5};
    const WarningMask disabled{false, 2, QualityMatch::EqualOnly, 4.0f, 5};
    // Quality 4 against a wanted 2 warns under EqualOnly but not under EqualOrAbove. A negative
    // DOP counts as no DOP yet and does not warn. GLL and total-station GGA do not warn even with
    // zero satellites.
    const Case cases[] = {
        {"RTK fixed where DGPS only is asked", dgps_equal_only, GpsSentenceType::Gga, 8, 4, 1.0f, true},
        {"RTK fixed where DGPS or above is asked", dgps_or_above, GpsSentenceType::Gga, 8, 4, 1.0f, false},
        {"DGPS exactly", dgps_equal_only, GpsSentenceType::Gga, 8, 2, 1.0f, false},
        {"AGPS below DGPS", dgps_or_above, GpsSentenceType::Gga, 8, 1, 1.0f, true},
        {"too few satellites", dgps_or_above, GpsSentenceType::Gga, 4, 2, 1.0f, true},
        {"DOP above the maximum", dgps_or_above, GpsSentenceType::Gga, 8, 2, 4.1f, true},
        {"no DOP yet", dgps_or_above, GpsSentenceType::Gga, 8, 2, -2.0f, false},
        {"warning disabled", disabled, GpsSentenceType::Gga, 1, 0, 99.0f, false},
        {"GLL never warns", dgps_or_above, GpsSentenceType::Gll, 0, 0, 99.0f, false},
        {"a total station's GGA never warns", dgps_or_above, GpsSentenceType::RtsPgga, 0, 0, 99.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(warning_applies(c.mask, c.type, c.satellites, c.quality, c.dop), c.warns);
    }
}

TEST(FixIndicatorTest, TheCirclesBlinkInTurn) {
    using enum IndicatorColour;
    IndicatorToggle toggle;
    // The first call puts the colour on the second circle with the first one White, and each later
    // call swaps sides whatever colour is passed.
    EXPECT_EQ(toggle.next(Green), (IndicatorPair{White, Green}));
    EXPECT_EQ(toggle.next(Red), (IndicatorPair{Red, White}));
    EXPECT_EQ(toggle.next(Green), (IndicatorPair{White, Green}));
}

}  // namespace
}  // namespace zel

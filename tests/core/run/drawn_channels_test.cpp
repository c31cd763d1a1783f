/*
 * Tests drawn_channels, which maps instrument type, survey mode, per-channel shown flags, EM mode
 * and dipole to eight drawn flags, a reading count per station and an optional shown group. The
 * table runs every row with all channels shown, so only type and mode decide the result; the
 * second test then hides channels and checks that the mask only removes flags.
 */
#include "core/run/drawn_channels.h"

#include <gtest/gtest.h>

#include <string>

namespace zel::test {
namespace {

// Survey mode numbers as drawn_channels takes them.
constexpr int kAuto = 0, kWheel = 1, kManual = 2;
// shown_group is compared through value_or(kNoGroup), so -1 in the table means no group.
constexpr int kNoGroup = -1;

// The eight flags as "d0 .. d7" digits, so a row reads like the flags it expects.
std::string flags(const DrawnChannels& d) {
    std::string text;
    for (bool flag : d.drawn) text += flag ? '1' : '0';
    return text;
}

TEST(DrawnChannels, EveryTypeAndSurveyModeWithAllChannelsShown) {
    struct Case {
        InstrumentType type;
        int survey, em_mode, dipole;
        const char* drawn;
        int readings_per_station;
        int shown_group;
    };
    using enum InstrumentType;
    // Some rows expect nothing drawn, for example Em38Dd in wheel mode and Em38Mk2 in auto with
    // dipole 2, so a type alone does not imply any channel is drawn.
    const Case cases[] = {
        {Em31, kManual, 0, 2, "11110000", 2, kNoGroup},
        {Em31, kManual, 1, 0, "00100000", 1, kNoGroup},
        {Em31, kAuto, 0, 1, "01010000", 1, kNoGroup},
        {Em31, kWheel, 1, 0, "00100000", 1, 1},
        {Em38B, kManual, 0, 0, "10100000", 1, kNoGroup},
        {Em38B, kManual, 0, 2, "11110000", 2, kNoGroup},
        {Em38B, kAuto, 2, 1, "01010000", 1, 0},
        {Em38B, kAuto, 1, 0, "10100000", 1, 1},
        {Em38Dd, kManual, 0, 1, "11110000", 2, kNoGroup},
        {Em38Dd, kManual, 1, 0, "00110000", 1, kNoGroup},
        {Em38Dd, kAuto, 1, 0, "00110000", 1, 1},
        {Em38Dd, kWheel, 0, 0, "00000000", 1, kNoGroup},
        {Em38, kManual, 0, 2, "11110000", 4, kNoGroup},
        {Em38, kManual, 0, 0, "10100000", 2, kNoGroup},
        {Em38, kManual, 1, 2, "00110000", 2, kNoGroup},
        {Em38, kManual, 2, 0, "10000000", 1, kNoGroup},
        {Em38, kWheel, 1, 1, "00010000", 1, 1},
        {Em38, kAuto, 2, 0, "10000000", 1, 0},
        {Em34_3, kManual, 0, 3, "11111100", 4, kNoGroup},
        {Em34_3, kAuto, 0, 4, "00001000", 1, kNoGroup},
        {Type5, kManual, 0, 1, "10100000", 1, kNoGroup},
        {Type5, kAuto, 2, 2, "10100000", 1, kNoGroup},
        {Ice31, kWheel, 0, 0, "10100000", 1, kNoGroup},
        {Em38Mk2, kManual, 0, 1, "01010000", 1, kNoGroup},
        {Em38Mk2, kManual, 0, 2, "11110000", 2, kNoGroup},
        {Em38Mk2, kAuto, 0, 0, "10101010", 1, kNoGroup},
        {Em38Mk2, kWheel, 0, 1, "01010101", 1, kNoGroup},
        {Em38Mk2, kAuto, 0, 2, "00000000", 1, kNoGroup},
        // Types below 0 draw by their own handling.
        {Grad601, kAuto, 0, 0, "00000000", 1, kNoGroup},
        {Em61Mk2, kManual, 0, 2, "00000000", 1, kNoGroup},
    };
    // Every channel shown, so these rows test only the type and mode rules.
    const std::array<int, 8> all{1, 1, 1, 1, 1, 1, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << type_number(c.type) << " survey " << c.survey << " M " << c.em_mode
                                        << " D " << c.dipole);
        const DrawnChannels d = drawn_channels(c.type, c.survey, all, c.em_mode, c.dipole);
        EXPECT_EQ(flags(d), c.drawn);
        EXPECT_EQ(d.readings_per_station, c.readings_per_station);
        EXPECT_EQ(d.shown_group.value_or(kNoGroup), c.shown_group);
    }
}

TEST(DrawnChannels, AChannelNotShownIsNeverDrawn) {
    const std::array<int, 8> shown{1, 0, 1, 1, 0, 1, 1, 1};
    // With all shown, Em38Mk2 auto draws 10101010; hiding channels 1 and 4 clears channel 4 and
    // gives 10100010.
    EXPECT_EQ(flags(drawn_channels(InstrumentType::Em38Mk2, kAuto, shown, 0, 0)), "10100010");
    // Em34_3 manual draws 11111100 with all shown; the same mask clears channels 1 and 4, giving
    // 10110100.
    EXPECT_EQ(flags(drawn_channels(InstrumentType::Em34_3, kManual, shown, 0, 0)), "10110100");
    // Only a shown flag of exactly 1 counts.
    EXPECT_EQ(flags(drawn_channels(InstrumentType::Type5, kAuto, {2, 1, 1, 1, 1, 1, 1, 1}, 0, 0)), "00100000");
}

}  // namespace
}  // namespace zel::test

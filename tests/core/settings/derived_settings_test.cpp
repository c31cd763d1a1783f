/*
 * Tests derive_settings, which combines Settings with LayoutSizes into working values. These are
 * the factors that map each profile group's value range onto its plot and bar pixels, the fix and
 * reading intervals in milliseconds, the survey mode with its station start and increment, the
 * current-position symbol size, the speed bar scale and the map scroll margin and step. Cases
 * start from the GRAD601 defaults and the default layout, then change one setting or the layout
 * and check only what that change should move.
 */
#include "core/settings/derived_settings.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(DerivedSettings, Grad601DefaultsOnTheStartScreenLayout) {
    DerivedSettings d = derive_settings(default_settings(kGrad601Build), LayoutSizes{});
    // The default profile range runs from 0 to 2000. Each factor is the pixel size over that
    // range: a 231-pixel plot and an 80-pixel bar.
    EXPECT_EQ(d.group1.profile_factor, 231.0f / 2000.0f);
    EXPECT_EQ(d.group1.bar_factor, 80.0f / 2000.0f);
    // With the default max_gps_display; setting it to 1 gives 410, as a case below shows.
    EXPECT_EQ(d.min_fix_interval_ms, 910);
    // Plot width over the default maximum speed of 10; with a 215-pixel plot and a maximum of 40
    // the scale is 5.375.
    EXPECT_EQ(d.speed_bar_scale, 231.0f / 10.0f);
    EXPECT_EQ(d.working_survey_mode, 0);
    // The default reading interval of 0.2 s in milliseconds.
    EXPECT_EQ(d.reading_interval_ms, 200);
    EXPECT_EQ(d.current_station, 0.0);
    // The increment is chosen by the survey mode: mode 0 gives 1.0, Wheel (1) gives 0.2 and Manual
    // (2) gives 2.0.
    EXPECT_EQ(d.station_increment, 1.0);
    // The default current-symbol size is 5, the largest, which gives the 19-pixel box.
    EXPECT_EQ(d.current_symbol_box, 19);
    EXPECT_EQ(d.current_symbol_half, 9);
    EXPECT_EQ(d.map_scroll_margin, 34);  // 15 % of 231
    // The step is 20 pixels beyond the margin in every case here: 34 and 54, 32 and 52, 21 and 41.
    EXPECT_EQ(d.map_scroll_step, 54);
}

TEST(DerivedSettings, FollowTheSettingsTheyComeFrom) {
    struct Case {
        const char* name;
        void (*change)(Settings&);
        LayoutSizes layout;
        bool (*holds)(const DerivedSettings&);
    };
    // The layout used by the landscape cases: a 215-pixel profile and a 60-pixel bar.
    const LayoutSizes landscape{.profile_width = 215, .profile_height = 215, .bar_height = 60};
    const Case cases[] = {
        {"2 Hz fixes", [](Settings& s) { s.max_gps_display = 1; }, {},
         [](const DerivedSettings& d) { return d.min_fix_interval_ms == 410; }},
        {"reading interval in single precision", [](Settings& s) { s.reading_interval = 0.7f; }, {},
         [](const DerivedSettings& d) { return d.reading_interval_ms == 700; }},  // 699 in double
        {"reading interval 0.9", [](Settings& s) { s.reading_interval = 0.9f; }, {},
         [](const DerivedSettings& d) { return d.reading_interval_ms == 900; }},
        {"BLU reading interval", [](Settings& s) { s.reading_interval = 0.1f; }, {},
         [](const DerivedSettings& d) { return d.reading_interval_ms == 100; }},
        {"reading interval beyond an int", [](Settings& s) { s.reading_interval = 1e30f; }, {},
         [](const DerivedSettings& d) { return d.reading_interval_ms == 2147483647; }},
        {"Wheel mode", [](Settings& s) { s.survey_mode = 1; s.start_station = 12.5; }, {},
         [](const DerivedSettings& d) {
             // Wheel mode also starts the current station at start_station instead of 0.
             return d.working_survey_mode == 1 && d.station_increment == 0.2 && d.current_station == 12.5;
         }},
        {"Manual mode", [](Settings& s) { s.survey_mode = 2; }, {},
         [](const DerivedSettings& d) { return d.station_increment == 2.0; }},
        {"scroll margin of the example", [](Settings&) {}, landscape,
         [](const DerivedSettings& d) { return d.map_scroll_margin == 32 && d.map_scroll_step == 52; }},
        {"scroll margin 0", [](Settings& s) { s.map_scroll_margin = 0; }, landscape,
         [](const DerivedSettings& d) { return d.map_scroll_margin == 21 && d.map_scroll_step == 41; }},
        {"G823 profile", [](Settings& s) { s.profile_min = 30000; s.profile_max = 80000; }, landscape,
         [](const DerivedSettings& d) {
             // A profile range of 30000 to 80000 spans 50000, so each pixel size is divided by
             // 50000.
             return d.group1.profile_factor == 215.0f / 50000.0f && d.group1.bar_factor == 60.0f / 50000.0f;
         }},
        {"second group", [](Settings& s) { s.profile2_min = 0; s.profile2_max = 20; }, landscape,
         [](const DerivedSettings& d) { return d.group2.profile_factor == 10.75f && d.group2.bar_factor == 3.0f; }},
        {"speed in km/h", [](Settings& s) { s.speed_max = 40; }, landscape,
         [](const DerivedSettings& d) { return d.speed_bar_scale == 5.375f; }},
    };
    // Each case starts again from the GRAD601 defaults, so only its own change differs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = default_settings(kGrad601Build);
        c.change(s);
        EXPECT_TRUE(c.holds(derive_settings(s, c.layout)));
    }
}

// Sizes 0 to 4 give a box of 7 plus twice the size; size 5 jumps to 19. The half is the box minus
// one, halved.
TEST(DerivedSettings, CurrentPositionSymbolGrowsWithItsSize) {
    const int box[] = {7, 9, 11, 13, 15, 19};
    const int half[] = {3, 4, 5, 6, 7, 9};
    // A value-initialised Settings, with only the symbol size changed per iteration.
    Settings s;
    for (int size = 0; size <= 5; ++size) {
        SCOPED_TRACE(size);
        s.map_symbol_size[0] = size;
        DerivedSettings d = derive_settings(s, {});
        EXPECT_EQ(d.current_symbol_box, box[size]);
        EXPECT_EQ(d.current_symbol_half, half[size]);
    }
}

}  // namespace
}  // namespace zel

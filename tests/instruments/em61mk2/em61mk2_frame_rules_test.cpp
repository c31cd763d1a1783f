#include "instruments/em61mk2/em61mk2_frame_rules.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace zel {
namespace {

using D = Em61Mk2Decision;

// A run of frames through the decision, as the handler keeps it from frame to frame.
std::vector<D> decisions(const std::string& kinds, bool manual) {
    std::vector<D> out;
    D previous = D::Recorded;
    for (char kind : kinds) out.push_back(previous = em61mk2_record_decision(kind, manual, previous));
    return out;
}

TEST(Em61Mk2FrameRules, OutsideManualEveryFrameIsRecorded) {
    EXPECT_EQ(decisions("TDMMNEQF", false), std::vector<D>(8, D::Recorded));
}

// In Manual only the first marked frame of each run of marked frames is recorded.
TEST(Em61Mk2FrameRules, InManualOnlyTheFirstMarkedFrameOfARunIsRecorded) {
    EXPECT_EQ(decisions("TMMMTTNPT", true),
              (std::vector<D>{D::NotRecorded, D::Recorded, D::Skipped, D::Skipped, D::NotRecorded, D::NotRecorded,
                              D::Recorded, D::Skipped, D::NotRecorded}));
    // A marked frame first of all follows no unmarked frame: the decision before the run counts.
    EXPECT_EQ(em61mk2_record_decision('M', true, D::Recorded), D::Skipped);
    EXPECT_EQ(em61mk2_record_decision('M', true, D::NotRecorded), D::Recorded);
}

TEST(Em61Mk2FrameRules, MarkerLabelAndBattery) {
    struct Case {
        char kind;
        char marker, marker_manual, label;
    };
    for (const Case& c : {Case{'T', ' ', ' ', '4'}, Case{'D', ' ', ' ', 'T'}, Case{'E', ' ', ' ', '4'},
                          Case{'F', ' ', ' ', 'T'}, Case{'M', 'M', ' ', '4'}, Case{'N', 'M', ' ', 'T'},
                          Case{'P', 'M', ' ', '4'}, Case{'Q', 'M', ' ', 'T'}}) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(em61mk2_marker(c.kind, false), c.marker);
        EXPECT_EQ(em61mk2_marker(c.kind, true), c.marker_manual);
        EXPECT_EQ(em61mk2_channel4_label(c.kind), c.label);
    }
    EXPECT_EQ(em61mk2_battery_text(75), "B:11.25V");  // 11.248 V
    EXPECT_EQ(em61mk2_battery_text(0), "B: 0.00V");
}

}  // namespace
}  // namespace zel

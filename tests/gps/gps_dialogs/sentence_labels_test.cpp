/*
 * Checks warning_labels for each sentence type from 0 to 8 in both label rooms. The long room
 * differs from the short one only in the DOP label, so each case gives the short labels and the
 * long DOP text. Type 4 gives "Quality m" short and "Quality in m" long, and types 5, 7 and 8 give
 * "N/A" throughout.
 */
#include "gps/gps_dialogs/sentence_labels.h"

#include <gtest/gtest.h>

namespace zel {
namespace {

TEST(WarningLabels, FollowTheSentenceType) {
    struct Case {
        int setting;
        WarningLabels short_room;
        std::string_view long_dop;
    };
    const WarningLabels na{"N/A", "N/A", "N/A", "N/A"};
    const Case cases[] = {
        {0, {"Warning", "Quality", "PDOP", "Satellites"}, "PDOP"},
        {1, {"Warning", "Quality", "HDOP", "Satellites"}, "HDOP"},
        {2, {"Warning", "Quality", "PDOP", "Satellites"}, "PDOP"},
        {3, {"Warning", "Quality", "GDOP", "Satellites"}, "GDOP"},
        {4, {"Warning", "Quality", "Quality m", "Satellites"}, "Quality in m"},
        {5, na, "N/A"},
        {6, {"Warning", "Quality", "DOP", "Satellites"}, "DOP"},
        {7, na, "N/A"},
        {8, na, "N/A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        EXPECT_EQ(warning_labels(c.setting, LabelRoom::Short), c.short_room);
        WarningLabels long_room = c.short_room;
        long_room.dop = c.long_dop;
        EXPECT_EQ(warning_labels(c.setting, LabelRoom::Long), long_room);
    }
}

}  // namespace
}  // namespace zel

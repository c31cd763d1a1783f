#include "gps/gps_dialogs/sentence_labels.h"

namespace zel {

namespace {

constexpr std::string_view kNotApplicable = "N/A";

// GLL carries a position only; the total stations' sentences carry no receiver figures at all.
bool has_receiver_figures(int setting) { return setting != 5 && setting != 7 && setting != 8; }

std::string_view dop_label(int setting, LabelRoom room) {
    switch (setting) {
    case 0:
    case 2: return "PDOP";
    case 1: return "HDOP";
    case 3: return "GDOP";
    case 4: return room == LabelRoom::Short ? "Quality m" : "Quality in m";
    case 6: return "DOP";
    default: return kNotApplicable;
    }
}

}  // namespace

WarningLabels warning_labels(int setting, LabelRoom room) {
    if (!has_receiver_figures(setting)) return {kNotApplicable, kNotApplicable, dop_label(setting, room), kNotApplicable};
    return {"Warning", "Quality", dop_label(setting, room), "Satellites"};
}

}  // namespace zel

/*
 * Maps a frame's kind letter and the survey mode to its record decision, marker and channel-4
 * label, and turns the battery byte into volts text.
 */
#include "instruments/em61mk2/em61mk2_frame_rules.h"

#include <cstdio>

namespace zel {

namespace {

constexpr double kBatteryCountsPerVolt = 6.66757;

}  // namespace

Em61Mk2Decision em61mk2_record_decision(char kind, bool manual, Em61Mk2Decision previous) {
    if (em61mk2_kind_in(kind, "TDEF")) return manual ? Em61Mk2Decision::NotRecorded : Em61Mk2Decision::Recorded;
    // In Manual, a marked frame is Skipped after a Recorded or Skipped frame and Recorded only
    // after a NotRecorded one, so Manual frames T, M, M give NotRecorded, Recorded, Skipped.
    return manual && previous != Em61Mk2Decision::NotRecorded ? Em61Mk2Decision::Skipped : Em61Mk2Decision::Recorded;
}

char em61mk2_marker(char kind, bool manual) { return !manual && em61mk2_kind_in(kind, "MNPQ") ? 'M' : ' '; }

char em61mk2_channel4_label(char kind) { return em61mk2_kind_in(kind, "TEMP") ? '4' : 'T'; }

std::string em61mk2_battery_text(std::uint8_t battery) {
    char text[16];
    // A battery byte of 80 gives 80 / 6.66757 = 11.998, shown as "B:12.00V".
    std::snprintf(text, sizeof text, "B:%5.2fV", battery / kBatteryCountsPerVolt);
    return text;
}

}  // namespace zel

#include "app/commands/quick_line.h"

#include <cstdio>
#include <cstdlib>

namespace zel {

std::string quick_line_question(double line) {
    char text[64];
    std::snprintf(text, sizeof text, "Proposed Line: %.2f", line);
    return text;
}

double proposed_line(const Settings& settings) {
    return std::strtod(settings.line_name.c_str(), nullptr) + settings.line_increment;
}

void start_quick_line(Settings& settings, DerivedSettings& derived, double line) {
    char name[400];
    std::snprintf(name, sizeof name, "%.2f", line);
    // A name longer than the settings file takes would make that file unreadable at the next start.
    settings.line_name = fitted_line_name(name);
    if (settings.sequence == kSequenceOneWay) {
        derived.current_station = settings.start_station;
        return;
    }
    // Back along the next line: it starts where this one ended, counting the other way.
    settings.start_station = derived.current_station;
    derived.station_increment = -derived.station_increment;
    settings.direction = 3 - settings.direction;  // West <-> East, South <-> North
}

}  // namespace zel

#pragma once

// The simulated walk of the walk-simulation build: fixes of a receiver standing still are moved
// along survey lines, so that the map and the data file can be shown without walking a field.

#include <optional>
#include <string>
#include <string_view>

#include "gps/nmea/sentence_type.h"

namespace zel {

inline constexpr double kWalkStep = 0.75;           // metres per fix while Logging
inline constexpr double kWalkLineLength = 20.0;     // metres
inline constexpr double kWalkHeading = 10.0;        // degrees from north towards east
inline constexpr double kWalkLineShift = 1.0;       // metres east at each turn
inline constexpr double kWalkDegreesPerMetre = 9.009e-06;  // for both axes

struct WalkOffset {
    double north = 0.0;  // degrees added to the latitude
    double east = 0.0;   // degrees added to the longitude
};

class WalkSimulation {
public:
    enum class Step { Along, Turn };

    // One fix while Logging: a step along the line, or at either end a turn back onto the next
    // line, one shift to the east, in place of a step.
    Step advance();
    // Where the walk stands now, added to every fix of the build.
    WalkOffset offset() const;

    double along() const { return m_along; }
    double shift() const { return m_shift; }

private:
    double m_along = 0.0;  // metres from the line's start
    int m_direction = 1;   // +1 away from the line's start, -1 back towards it
    double m_shift = 0.0;  // metres east of the first line
};

// The sentence with its latitude and longitude fields, found by the layout, written as the walk
// moved them (hemispheres unchanged) and its checksum made right again, so that the record reads
// back like any received sentence. Nothing when the layout or the sentence lacks either field.
std::optional<std::string> sentence_at(std::string_view sentence, const FieldLayout& layout, double latitude,
                                       double longitude);

}  // namespace zel

#pragma once

// The G823's value and signal fields: one pair per sensor, taking the place of the status line's
// reading fields. Up to four sensors use the reading rows; five and six squeeze their fields into
// the same space, one pixel shorter each and overlapping at their edges.

#include <array>

#include "core/screen/screen_measurements.h"
#include "display/status_line/status_fields.h"
#include "platform/gfx/geometry.h"

namespace zel {

inline constexpr int kG823FieldPairs = 6;

struct G823Fields {
    // Pairs laid out: four (the reading rows) for one to four sensors, else five or six.
    int count = 0;
    std::array<platform::Rect, kG823FieldPairs> value{};
    std::array<platform::Rect, kG823FieldPairs> signal{};
};

// Five and six sensors take the small bold font to fit; fewer the bold one.
constexpr bool g823_small_font(int sensors) {
    return sensors > 4;
}

// value_width and signal_width: "999999.999" and "9999" measured in the font the fields are
// drawn in. A sensor count outside 1 to 6 lays out nothing.
G823Fields g823_fields(const StatusLayout& status, const ScreenMeasurements& m, int sensors, int value_width,
                       int signal_width);

}  // namespace zel

#pragma once

// The fix quality as the operator sees it: the quality field's text, the warning mask, and the
// two indicator circles that blink while fixes arrive, green or red by the warning.

#include <string_view>

#include "gps/nmea/sentence_type.h"

namespace zel {

// "NO FIX", "AGPS", "DGPS", "RTK3" .. "RTK9" for the digits 0 to 9, "UNKW" for anything else.
std::string_view quality_text(char first_character);

enum class QualityMatch {
    EqualOrAbove = 0,
    EqualOnly = 1,
};

struct WarningMask {
    bool enabled = true;
    int required_quality = 2;  // the Quality list index + 1
    QualityMatch match = QualityMatch::EqualOrAbove;
    float dop_maximum = 4.0f;
    int satellites_minimum = 5;
};

// Sentences that carry no quality worth judging (GLL, and the total station's GGA) never warn.
bool warning_applies(const WarningMask& mask, GpsSentenceType type, int satellites, int quality, float dop);

enum class IndicatorColour { Green, Red, White };

struct IndicatorPair {
    IndicatorColour first;
    IndicatorColour second;
    friend bool operator==(const IndicatorPair&, const IndicatorPair&) = default;
};

// Each fix lights the other circle in the status colour and the one lit before in white.
class IndicatorToggle {
public:
    IndicatorPair next(IndicatorColour status);

private:
    bool m_first_next = false;  // the first fix of the program lights the second circle
};

}  // namespace zel

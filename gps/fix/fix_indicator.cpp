/*
 * Names a fix quality digit, decides from the warning mask whether a fix lights red, and
 * alternates the two indicator circles from one fix to the next.
 */
#include "gps/fix/fix_indicator.h"

#include <array>

namespace zel {

std::string_view quality_text(char first_character) {
    static constexpr std::array<std::string_view, 10> kTexts{"NO FIX", "AGPS", "DGPS", "RTK3", "RTK4",
                                                            "RTK5",   "RTK6", "RTK7", "RTK8", "RTK9"};
    if (first_character < '0' || first_character > '9') return "UNKW";
    return kTexts[static_cast<std::size_t>(first_character - '0')];
}

bool warning_applies(const WarningMask& mask, GpsSentenceType type, int satellites, int quality, float dop) {
    if (!mask.enabled || type == GpsSentenceType::Gll || type == GpsSentenceType::RtsPgga) return false;
    // With a required quality of 2, a quality of 4 warns under EqualOnly but not under
    // EqualOrAbove.
    const bool quality_short = mask.match == QualityMatch::EqualOnly ? quality != mask.required_quality
                                                                     : quality < mask.required_quality;
    return satellites < mask.satellites_minimum || dop > mask.dop_maximum || quality_short;
}

IndicatorPair IndicatorToggle::next(IndicatorColour status) {
    // The flag starts false, so the first call puts the status in the second circle; each call
    // then flips it.
    const IndicatorPair pair = m_first_next ? IndicatorPair{status, IndicatorColour::White}
                                            : IndicatorPair{IndicatorColour::White, status};
    m_first_next = !m_first_next;
    return pair;
}

}  // namespace zel

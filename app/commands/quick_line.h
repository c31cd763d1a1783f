#pragma once

// "&QLine": the next survey line in one step, numbered from the current one, walked the same way
// again ("One Way") or back the other way ("Alternate").

#include <string>

#include "core/settings/derived_settings.h"
#include "core/settings/settings.h"

namespace zel {

inline constexpr const char* kQuickLineCaption = "Quick Line";
inline constexpr int kSequenceAlternate = 0;
inline constexpr int kSequenceOneWay = 1;

// The line name read as a number (text that is not one reads as 0) plus the line increment.
double proposed_line(const Settings& settings);
// "Proposed Line: %.2f".
std::string quick_line_question(double line);
// The line name becomes the number with "%.2f", and the stations and direction follow the
// sequence.
void start_quick_line(Settings& settings, DerivedSettings& derived, double line);

}  // namespace zel

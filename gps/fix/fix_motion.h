#pragma once

// Between two fixes: the time of day each was taken, the distance walked, the jump test and the
// walking speed.

#include <string_view>

#include "gps/nmea/sentence_type.h"

namespace zel {

// A jump beyond this many map units from the previous fix is taken for a receiver error.
inline constexpr double kMaxFixJump = 1000.0;

// hhmmss.ss as seconds of the day; missing parts count as 0.
double time_of_day(std::string_view time_field);

// The field that carries the fix's UTC time. Only GGA, LLK and LLQ carry it in field 2; the POS,
// GLL and GGK sentences carry it further on, and reading it there keeps their speed meaningful.
int time_field_number(GpsSentenceType type);

// The fix's time of day from its sentence.
double fix_time(std::string_view sentence, GpsSentenceType type);

// Distance over elapsed seconds, in single precision; 0 when no time has passed. A time earlier
// than the previous one has crossed midnight.
float walking_speed(double distance, double time, double previous_time);

}  // namespace zel

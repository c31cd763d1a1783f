#include "gps/fix/fix_motion.h"

#include <algorithm>
#include <cmath>

#include "core/fields/sentence_field.h"

namespace zel {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The integer at the start of a short field, as a decimal conversion reads it; 0 when none.
int leading_integer(std::string_view text) {
    const double value = leading_number(text).value_or(0.0);
    return std::isfinite(value) && std::fabs(value) < 1e6 ? static_cast<int>(value) : 0;
}

}  // namespace

double time_of_day(std::string_view time_field) {
    const int hours = leading_integer(time_field.substr(0, 2));
    const int minutes = leading_integer(time_field.substr(std::min<std::size_t>(2, time_field.size()), 2));
    const std::string_view rest = time_field.substr(std::min<std::size_t>(4, time_field.size()));
    // Seconds are read in single precision, as the receiver's hundredths need no more.
    const float seconds = static_cast<float>(leading_number(rest).value_or(0.0));
    return hours * 3600.0 + minutes * 60.0 + static_cast<double>(seconds);
}

int time_field_number(GpsSentenceType type) {
    switch (type) {
        case GpsSentenceType::Pos: return 5;  // $PASHR,POS,mode,satellites,time,...
        case GpsSentenceType::Gll: return 6;  // $--GLL,lat,N/S,lon,E/W,time,status
        case GpsSentenceType::Ggk: return 3;  // $PTNL,GGK,time,date,...
        default: return 2;
    }
}

double fix_time(std::string_view sentence, GpsSentenceType type) {
    return time_of_day(sentence_field(sentence, time_field_number(type)).value_or(std::string_view{}));
}

float walking_speed(double distance, double time, double previous_time) {
    double elapsed = time - previous_time;
    if (elapsed < 0.0) elapsed += kSecondsPerDay;
    if (elapsed == 0.0) return 0.0f;
    return static_cast<float>(distance / elapsed);
}

}  // namespace zel

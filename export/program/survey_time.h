#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/clock/clock.h"

// The times of a survey's rows: the local time of a tick from the file's dates and time records,
// and UTC from a fix's time of day.
namespace zel {

inline constexpr std::int64_t kDayMs = 86'400'000;

// The run's local time at any tick, from the line blocks' dates and the time records' ticks: the
// time records carry no date, so a time earlier than the one before by more than half a day has
// passed midnight.
class LocalClock {
public:
    void line_date(const platform::LocalTime& date);
    void time_record(const platform::LocalTime& time, platform::Tick tick);
    // Milliseconds since the epoch, local; nothing before a dated time record.
    std::optional<std::int64_t> at(platform::Tick tick) const;

private:
    std::int64_t m_day = 0;
    std::int64_t m_ms = 0;
    platform::Tick m_tick = 0;
    bool m_dated = false;
    bool m_ticked = false;
};

// "hh:mm:ss.mmm" of milliseconds into the day.
std::string time_of_day_text(std::int64_t ms);
// "YYYY-MM-DD hh:mm:ss.mmm" of local milliseconds since the epoch.
std::string local_time_text(std::int64_t ms);
// UTC since the epoch from a fix's time of day and the local time: the day is the local one, or
// its neighbour when the two times lie more than half a day apart.
std::int64_t utc_ms(double utc_seconds, std::int64_t local_ms);

}  // namespace zel

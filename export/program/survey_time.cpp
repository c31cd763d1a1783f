/*
 * Turns calendar dates and tick-stamped times of day into milliseconds since 1970-01-01, and back
 * into text. LocalClock keeps the day and time of the last line date or time record, with the tick
 * of that record, so any later tick maps to local time by adding the ticks elapsed. utc_ms takes
 * that local day for a fix, which carries only a time of day. Text is written by hand through
 * put_digits into buffers the callers own.
 */
#include "export/program/survey_time.h"

#include <cmath>

namespace zel {

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t days_from_civil(int y, int m, int d) {
    // January and February count as months of the year before, so the leap day falls at the end of
    // a year that starts in March.
    y -= m <= 2;
    // Floor division into eras of 400 years of 146097 days each, which also holds for years before
    // 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct CivilDate {
    int year, month, day;
};

CivilDate civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2)), static_cast<int>(m),
            static_cast<int>(d)};
}

// Digits written by hand, as "%0*d" writes them (the sign counts in the width, a wider value keeps
// all its digits): a row carries two of these texts and printf was a tenth of the export.
char* put_digits(char* at, std::int64_t value, int width) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the magnitude of the lowest int64 value, and 20 digits
    // hold any uint64.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    char digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *at++ = '-';
    // Example: value -5 at width 3 writes "-", then one pad zero, then "5", giving "-05".
    for (int pad = width - count - (negative ? 1 : 0); pad > 0; --pad) *at++ = '0';
    while (count > 0) *at++ = digits[--count];
    return at;
}

// "hh:mm:ss.mmm" of milliseconds into the day.
char* put_time_of_day(char* at, std::int64_t ms) {
    // Hours are not wrapped at 24, so ms must lie within the day for the hours to take two digits.
    at = put_digits(at, ms / 3'600'000, 2);
    *at++ = ':';
    at = put_digits(at, ms / 60'000 % 60, 2);
    *at++ = ':';
    at = put_digits(at, ms / 1000 % 60, 2);
    *at++ = '.';
    return put_digits(at, ms % 1000, 3);
}

}  // namespace

std::string time_of_day_text(std::int64_t ms) {
    char text[64];
    return {text, put_time_of_day(text, ms)};
}

void LocalClock::line_date(const platform::LocalTime& date) {
    m_day = days_from_civil(date.year, date.month, date.day);
    m_ms = ((date.hour * 60 + date.minute) * 60 + date.second) * 1000LL;
    m_dated = true;
}

void LocalClock::time_record(const platform::LocalTime& time, platform::Tick tick) {
    const std::int64_t ms = ((time.hour * 60 + time.minute) * 60 + time.second) * 1000LL + time.millisecond;
    // Example: the last time is 23:59:59.000 (86,399,000 ms) and the new one is 00:00:01.000
    // (1,000 ms). 1,000 is below 86,399,000 - 43,200,000, so the day moves on.
    if (m_ticked && ms < m_ms - kDayMs / 2) ++m_day;
    m_ms = ms;
    m_tick = tick;
    m_ticked = true;
}

std::optional<std::int64_t> LocalClock::at(platform::Tick tick) const {
    if (!m_dated || !m_ticked) return std::nullopt;
    // The ticks since the last time record are taken as a signed 32-bit count and added as
    // milliseconds.
    return m_day * kDayMs + m_ms + static_cast<std::int32_t>(tick - m_tick);
}

std::string local_time_text(std::int64_t ms) {
    // Floor division: ms -1 gives day -1 and a time of day of 86,399,999, that is 1969-12-31
    // 23:59:59.999.
    const std::int64_t day = ms >= 0 ? ms / kDayMs : (ms - kDayMs + 1) / kDayMs;
    const CivilDate d = civil_from_days(day);
    char text[96];
    char* at = put_digits(text, d.year, 4);
    *at++ = '-';
    at = put_digits(at, d.month, 2);
    *at++ = '-';
    at = put_digits(at, d.day, 2);
    *at++ = ' ';
    return {text, put_time_of_day(at, ms - day * kDayMs)};
}

std::int64_t utc_ms(double utc_seconds, std::int64_t local_ms) {
    const std::int64_t local_day = local_ms >= 0 ? local_ms / kDayMs : (local_ms - kDayMs + 1) / kDayMs;
    std::int64_t utc = local_day * kDayMs + std::llround(utc_seconds * 1000.0);
    // Example: local 00:30 (1,800,000 ms into its day) and a fix at 23:30 UTC (84,600,000) lie
    // 82,800,000 apart, more than half a day, so UTC falls on the day before.
    if (utc - local_ms > kDayMs / 2) utc -= kDayMs;
    if (local_ms - utc > kDayMs / 2) utc += kDayMs;
    return utc;
}

}  // namespace zel

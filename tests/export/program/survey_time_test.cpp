#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "export/program/survey_time.h"

namespace zel {
namespace {

// The digits are written by hand; printf's "%02d" is what they must read as, a time out of the
// day (a UTC a little past midnight, a negative one) included.
std::string printed_time_of_day(long long ms) {
    char text[96];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                  ms % 1000);
    return text;
}

TEST(SurveyTime, TimeOfDayReadsAsPrintfWritesIt) {
    std::mt19937_64 random(11);
    std::uniform_int_distribution<long long> in_day(0, kDayMs - 1);
    std::vector<long long> values{0, 1, 999, 1000, 59'999, 3'599'999, kDayMs - 1, kDayMs, 3 * kDayMs + 7, -1, -3'600'001};
    for (int n = 0; n < 10'000; ++n) values.push_back(in_day(random));
    for (const long long ms : values) EXPECT_EQ(time_of_day_text(ms), printed_time_of_day(ms)) << ms;
}

TEST(SurveyTime, LocalTimeHasItsCalendarDate) {
    const struct {
        std::int64_t ms;
        const char* text;
    } cases[] = {
        {0, "1970-01-01 00:00:00.000"},
        {951'782'400'000 + 86'399'999, "2000-02-29 23:59:59.999"},  // a leap day's last millisecond
        {1'797'238'800'123, "2026-12-14 09:00:00.123"},
        {-1, "1969-12-31 23:59:59.999"},
    };
    for (const auto& c : cases) EXPECT_EQ(local_time_text(c.ms), c.text) << c.ms;
}

}  // namespace
}  // namespace zel

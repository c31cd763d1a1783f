/*
 * Implements the two clocks. SystemClock counts ticks from a steady clock that starts at
 * construction and reads local time from the system to the millisecond. ManualClock keeps its tick
 * in an atomic that tests set or advance. It derives local time from a fixed starting time plus
 * the ticks elapsed since its start tick.
 */
#include "platform/clock/clock.h"

#include <ctime>
#include <sys/time.h>
#include <thread>

namespace zel::platform {

SystemClock::SystemClock() : m_start(std::chrono::steady_clock::now()) {}

Tick SystemClock::tick() const {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start);
    // Going through 64 bits to the 32-bit Tick keeps only the low 32 bits, which gives the wrap
    // after about 49.7 days.
    return static_cast<Tick>(static_cast<std::uint64_t>(ms.count()));
}

LocalTime SystemClock::local_time() const {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm tm{};
    // localtime_r fills tm for the local zone. tm counts years from 1900 and months from 0, hence
    // the corrections.
    localtime_r(&tv.tv_sec, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(tv.tv_usec / 1000)};
}

void SystemClock::wait(Tick ms) const { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

ManualClock::ManualClock(Tick start, LocalTime time) : m_tick(start), m_start(start), m_time(time) {}

// Local time advances with the tick, so records written later carry later times.
LocalTime ManualClock::local_time() const {
    std::tm tm{};
    tm.tm_year = m_time.year - 1900;
    tm.tm_mon = m_time.month - 1;
    tm.tm_mday = m_time.day;
    tm.tm_hour = m_time.hour;
    tm.tm_min = m_time.minute;
    tm.tm_sec = m_time.second;
    // The ticks elapsed are a 32-bit unsigned difference, so a tick that wrapped past the start
    // still counts correctly. With start 0, tick 2500 and millisecond 0, ms is 2500.
    std::uint64_t ms = m_time.millisecond + static_cast<Tick>(m_tick.load() - m_start);
    // tm_sec may go out of range here. timegm normalises it, so second 59 plus 2 becomes second 1
    // of the next minute, and gmtime_r splits it back. Both calls use UTC, so no zone offset
    // shifts the fixed time.
    tm.tm_sec += static_cast<int>(ms / 1000);
    std::time_t t = timegm(&tm);
    gmtime_r(&t, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
            static_cast<int>(ms % 1000)};
}

}  // namespace zel::platform

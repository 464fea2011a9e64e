// Date-times as the profile keeps them: clock readings without a time zone, in 100-nanosecond
// ticks, stored as seconds since 0001-01-01 00:00:00. Also the duration texts of the level list.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace unbroken {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::local_time<Ticks>;
using TimeSpan = Ticks;

class DateTimeExtensions {
  public:
    // 0001-01-01 00:00:00, the value of a date-time member that was never set.
    static DateTime MinValue();
    // 9999-12-31 23:59:59, the last date-time a stored value may name.
    static DateTime MaxValue();
    static DateTime Make(int year, unsigned month, unsigned day, int hours = 0, int minutes = 0,
                         int seconds = 0);
    // The local clock reading now.
    static DateTime Now();

    static double TotalSeconds(DateTime dateTime);
    // 0001-01-01 plus the seconds, rounded to the nearest millisecond. Throws DBFormatException
    // for a value outside MinValue to MaxValue (negative, not finite, beyond year 9999).
    static DateTime FromTotalSeconds(double seconds);
    // Throws DBFormatException outside MinValue to MaxValue.
    static DateTime FromUnixTime(int64_t unixTime);
    // Whole seconds since 1970-01-01 00:00:00, the fraction cut off toward zero.
    static int64_t ToUnixTime(DateTime dateTime);

    // "mm:ss", "hh:mm:ss" or "d DAYS hh:mm:ss", by the largest non-zero component.
    static std::string TimeSpanToString(TimeSpan timeSpan);
    static std::string TimeSpanToString(int timeSpanInSeconds);
};

}  // namespace unbroken

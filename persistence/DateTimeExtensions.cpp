// Date-time arithmetic on std::chrono's calendar, which reaches back to year 1.
#include "persistence/DateTimeExtensions.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "persistence/DBException.h"

namespace unbroken {

using namespace std::chrono;

DateTime DateTimeExtensions::MinValue() {
    // This is the zero point of TotalSeconds and FromTotalSeconds, so moving it would change the
    // meaning of every stored date.
    return Make(1, 1, 1);
}

DateTime DateTimeExtensions::Make(int y, unsigned m, unsigned d, int h, int min, int s) {
    // The result is a calendar reading without a time zone. The time parts are added as durations,
    // so an hour of 24 runs into the next day.
    return DateTime(local_days(year(y) / month(m) / day(d)).time_since_epoch() + hours(h) +
                    minutes(min) + seconds(s));
}

DateTime DateTimeExtensions::Now() {
    auto now = system_clock::now();
    std::time_t whole = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&whole, &local);
    // The calendar fields hold whole seconds only, so the part below a second is taken from the
    // clock here and added back at the end.
    auto fraction = duration_cast<Ticks>(now - system_clock::from_time_t(whole));
    // The tm structure counts years from 1900 and months from 0, so 125 and 0 stand for January
    // 2025.
    return Make(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec) +
           fraction;
}

double DateTimeExtensions::TotalSeconds(DateTime dateTime) {
    return duration<double>(dateTime - MinValue()).count();
}

DateTime DateTimeExtensions::MaxValue() {
    return Make(9999, 12, 31, 23, 59, 59);
}

// The range test is written as a negation so that NaN, for which both comparisons are false, is
// refused as well.
DateTime DateTimeExtensions::FromTotalSeconds(double seconds) {
    // Checked as a double first: beyond the calendar the millisecond count overflows its type.
    if (!(seconds >= 0 && seconds <= TotalSeconds(MaxValue())))
        throw DBFormatException("DB: the stored date " + std::to_string(seconds) +
                                " is outside the years 1 to 9999");
    // Rounds to the nearest millisecond, so 1.2346 seconds becomes 1235 ms and not 1234.
    return MinValue() + milliseconds(std::llround(seconds * 1000.0));
}

DateTime DateTimeExtensions::FromUnixTime(int64_t unixTime) {
    // The lower limit is negative, since year 1 lies before 1970. Checking whole seconds first
    // keeps the addition below within the calendar.
    const int64_t low = ToUnixTime(MinValue()), high = ToUnixTime(MaxValue());
    if (unixTime < low || unixTime > high)
        throw DBFormatException("DB: the time " + std::to_string(unixTime) +
                                " is outside the years 1 to 9999");
    return Make(1970, 1, 1) + std::chrono::seconds(unixTime);
}

int64_t DateTimeExtensions::ToUnixTime(DateTime dateTime) {
    // The cast drops the fraction toward zero: 1.5 seconds before 1970 gives -1.
    return duration_cast<std::chrono::seconds>(dateTime - Make(1970, 1, 1)).count();
}

std::string DateTimeExtensions::TimeSpanToString(TimeSpan timeSpan) {
    // Components truncated toward zero, each below its next unit.
    int64_t total = duration_cast<std::chrono::seconds>(timeSpan).count();
    // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds, shown as "1 DAYS
    // 02:03:04".
    int64_t days = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
    char text[64];
    // The largest unit present picks the form: 3725 seconds give "01:02:05", and 125 give "02:05".
    if (days >= 1)
        std::snprintf(text, sizeof text, "%lld DAYS %02lld:%02lld:%02lld",
                      static_cast<long long>(days), static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(s));
    else if (h >= 1)
        std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(h),
                      static_cast<long long>(m), static_cast<long long>(s));
    else
        std::snprintf(text, sizeof text, "%02lld:%02lld", static_cast<long long>(m),
                      static_cast<long long>(s));
    return text;
}

std::string DateTimeExtensions::TimeSpanToString(int timeSpanInSeconds) {
    return TimeSpanToString(duration_cast<Ticks>(std::chrono::seconds(timeSpanInSeconds)));
}

}  // namespace unbroken

// The twelve "come back" reminders scheduled at every start, counted from that moment: after
// one day, two days, this evening at about 20 o'clock, and then weekly for nine weeks. Each
// start cancels the previous series first, so only the latest start's series is pending.
#pragma once

#include <chrono>

namespace unbroken {

class ReminderSeries {
  public:
    static constexpr int FirstId = 1;
    static constexpr int LastId = 12;

    // Schedules the series for a start at the given local hour (0 to 23).
    static void Schedule(int localHour);
    // Schedules the series for a start now, by the device's local clock.
    static void ScheduleNow();

    // The delay of the evening reminder for a start at the given local hour.
    static std::chrono::hours EveningDelay(int localHour);
    // The delay of reminder id (1 to 12) for a start at the given local hour.
    static std::chrono::seconds Delay(int id, int localHour);
};

}  // namespace unbroken

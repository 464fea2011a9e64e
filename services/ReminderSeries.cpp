// The reminder series and its delays.
#include "services/ReminderSeries.h"

#include <ctime>

#include "services/LocalNotificationService.h"
#include "services/LocaleService.h"

namespace unbroken {

// Computes the delays of the reminder series and schedules it with texts in the current language.
// ScheduleNow reads the local hour and passes it to Schedule, which cancels all local
// notifications and then adds each id with the delay that Delay gives; only id 3 depends on the
// hour. Delays count from the moment of the start, so an evening reminder set at 18:40 is due at
// 20:40.
std::chrono::hours ReminderSeries::EveningDelay(int localHour) {
    if (localHour < 20) return std::chrono::hours(20 - localHour);
    // A start during the 20 o'clock hour would land a full day later; 19 o'clock tomorrow is
    // the closer evening.
    if (localHour == 20) return std::chrono::hours(23);
    // 44 is 20 o'clock tomorrow counted from today's midnight: a start at 22 waits 22 hours.
    return std::chrono::hours(44 - localHour);
}

std::chrono::seconds ReminderSeries::Delay(int id, int localHour) {
    using days = std::chrono::duration<long, std::ratio<86400>>;
    switch (id) {
        case 1:
            return days(1);
        case 2:
            return days(2);
        case 3:
            return EveningDelay(localHour);
        // Weekly from id 4 on: id 4 waits 7 days and id 12 waits 63.
        default:
            return days(7L * (id - 3));
    }
}

void ReminderSeries::Schedule(int localHour) {
    LocalNotificationService::CancelAllLocalNotification();
    auto* locale = LocaleService::Instance();
    // The texts are looked up here and handed over as finished strings, so reminders already
    // scheduled keep their language until Schedule runs again.
    for (int id = FirstId; id <= LastId; ++id) {
        const bool firstDay = id == 1;
        const std::string title = locale->GetString(firstDay ? "notification_title_return24"
                                                             : "notification_title_return48");
        const std::string message = locale->GetString(firstDay ? "notification_text_return24"
                                                               : "notification_text_return48");
        LocalNotificationService::AddNotification(id, title, message, Delay(id, localHour),
                                                  engine::Color::White());
    }
}

void ReminderSeries::ScheduleNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    Schedule(local.tm_hour);
}

}  // namespace unbroken

// The game's thin layer over the notification scheduler: schedule one reminder (replacing any
// pending one with the same id), cancel one, cancel all. Without a scheduler installed the
// operations do nothing, as on a device without notification support.
#pragma once

#include <chrono>
#include <string>

#include "engine/Color.h"
#include "services/NotificationPlugin.h"

namespace unbroken {

class LocalNotificationService {
  public:
    static constexpr const char* SmallIcon = "icon_bell";

    // The scheduler used from now on; null removes it. Not owned.
    static void SetPlugin(NotificationPlugin* plugin);
    static NotificationPlugin* Plugin();

    // soundName is accepted for callers' convenience; reminders use the system sound.
    static void AddNotification(int id, const std::string& title, const std::string& message,
                                std::chrono::seconds timeSpan, engine::Color color,
                                const std::string& soundName = "");
    static void RemoveNotification(int id);
    static void CancelAllLocalNotification();
};

}  // namespace unbroken

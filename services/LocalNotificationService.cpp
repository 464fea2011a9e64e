// Reminder scheduling through the installed notification scheduler.
#include "services/LocalNotificationService.h"

namespace unbroken {
namespace {

// Keeps the installed scheduler in one static pointer and forwards each reminder operation to it.
// SetPlugin replaces the pointer, and the operations read it afresh, so a change takes effect at
// the next call.
NotificationPlugin*& Installed() {
    static NotificationPlugin* plugin = nullptr;
    return plugin;
}

}  // namespace

void LocalNotificationService::SetPlugin(NotificationPlugin* plugin) {
    Installed() = plugin;
}
NotificationPlugin* LocalNotificationService::Plugin() {
    return Installed();
}

void LocalNotificationService::AddNotification(int id, const std::string& title,
                                               const std::string& message,
                                               std::chrono::seconds timeSpan, engine::Color color,
                                               const std::string& /*soundName*/) {
    auto* plugin = Installed();
    if (!plugin) return;
    // Cancel must come before Send: the other way round it would remove the reminder just
    // scheduled.
    plugin->Cancel(id);
    // The scheduler takes milliseconds, so 90 s goes out as 90000.
    plugin->Send(id, std::chrono::duration_cast<std::chrono::milliseconds>(timeSpan), title,
                 message, color, SmallIcon);
}

void LocalNotificationService::RemoveNotification(int id) {
    if (auto* plugin = Installed()) plugin->Cancel(id);
}

void LocalNotificationService::CancelAllLocalNotification() {
    if (auto* plugin = Installed()) plugin->CancelAll();
}

}  // namespace unbroken

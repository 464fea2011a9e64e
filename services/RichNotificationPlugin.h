// Port to the richer notification scheduler (channels, repeating notifications, action
// buttons), reached through its manager class by name. The game's reminders do not use it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace unbroken {

struct RichNotificationAction {
    std::string identifier;
    std::string title;
    std::string icon;
    bool foreground = true;
    std::string receiverName;
    std::string handlerMethod;
};

struct RichNotification {
    int id = 0;
    int64_t delayMs = 0;
    std::string title;
    std::string message;
    std::string ticker;
    std::optional<int64_t> repeatMs;  // set for repeating notifications
    bool sound = true;
    std::optional<std::string> soundName;
    bool vibrate = true;
    bool lights = true;
    std::string bigIcon;
    std::string smallIcon;
    int color = 0;
    std::string bundle;
    std::string channel;
    std::optional<std::vector<RichNotificationAction>> actions;  // none without actions
};

class RichNotificationPlugin {
  public:
    virtual ~RichNotificationPlugin() = default;

    // A printable form of the manager class handle, for the log.
    virtual std::string Describe() const = 0;
    virtual void Schedule(const RichNotification& notification) = 0;
    virtual void CancelPending(int id) = 0;
    virtual void ClearShown() = 0;
    virtual void CreateChannel(const std::string& identifier, const std::string& name,
                               const std::string& description, int importance,
                               const std::optional<std::string>& soundName, bool enableLights,
                               int lightColor, bool vibrate,
                               const std::optional<std::vector<int64_t>>& vibrationPattern,
                               const std::string& bundle) = 0;
};

}  // namespace unbroken

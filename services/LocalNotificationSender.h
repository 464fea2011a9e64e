// The richer notification bridge: notifications with channels, repeats and action buttons,
// through the plug-in's manager class found by its configured name. Every operation does
// nothing when that class cannot be obtained; the schedule operations still return the id.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "services/RichNotificationPlugin.h"

namespace engine {
// Declares a static interface, used without an instance, for scheduling, cancelling and clearing
// notifications and for creating channels. The resolver must be set before a call can reach the
// plug-in. The overloads differ in how id and time are given: the id is supplied or drawn at
// random, and the time is a Seconds value or an integer in milliseconds. Buttons travel as Action
// values that name their receiver by strings.
class Component;
}

namespace unbroken {

class LocalNotificationSender {
  public:
    // The numbers are what the plug-in receives, so changing or reordering them changes the
    // importance a channel is created with.
    enum class Importance { None = 0, Min = 1, Low = 2, Default = 3, High = 4, Max = 5 };

    // Keeps no pointer to the handler, just its node's name and a method name, so an Action can
    // outlive the component it was made from.
    struct Action {
        std::string Identifier;
        std::string Title;
        std::string Icon;
        bool Foreground = true;
        std::string ReceiverName;
        std::string HandlerMethod;

        Action() = default;
        // With a handler, the receiver is the handler's node and the method "OnAction".
        Action(std::string identifier, std::string title,
               const engine::Component* handler = nullptr);
    };

    using Seconds = std::chrono::duration<double>;

    static std::string fullClassName;
    static std::string actionClassName;
    // Finds the plug-in's manager class by name; null when it is not there.
    static std::function<RichNotificationPlugin*(const std::string& className)> resolver;

    // What a notification shows and how it alerts, the same for every way of sending one; the
    // fields after `bgColor` start at the plug-in's defaults.
    struct Content {
        Content(std::string title, std::string message, engine::Color bgColor)
            : title(std::move(title)), message(std::move(message)), bgColor(bgColor) {}

        std::string title;
        std::string message;
        engine::Color bgColor;
        bool sound = true;
        bool vibrate = true;
        bool lights = true;
        std::string bigIcon;
        std::optional<std::string> soundName;
        std::string channel = "default";
        std::vector<Action> actions;
    };

    // Each returns the notification's id: random and non-negative unless one is given.
    static int SendNotification(Seconds delay, const Content& content);
    static int SendNotification(int id, Seconds delay, const Content& content);
    static int SendNotification(int id, int64_t delayMs, const Content& content);
    static int SendRepeatingNotification(int id, int64_t delayMs, int64_t timeoutMs,
                                         const Content& content);
    static int SendRepeatingNotification(Seconds delay, Seconds timeout, const Content& content);
    static void CancelNotification(int id);
    static void ClearNotifications();
    static void CreateChannel(
        const std::string& identifier, const std::string& name, const std::string& description,
        engine::Color lightColor, bool enableLights = true,
        const std::optional<std::string>& soundName = std::nullopt,
        Importance importance = Importance::Default, bool vibrate = true,
        const std::optional<std::vector<int64_t>>& vibrationPattern = std::nullopt);

    // Bits 16 to 23 hold red, 8 to 15 green and 0 to 7 blue, so results run from 0 to 16777215.
    static int ToInt(engine::Color color);
    // Whole seconds in milliseconds; fractions of a second are dropped.
    static int64_t ToMilliseconds(Seconds span);
    static std::string bundleIdentifier();

  private:
    static RichNotificationPlugin* Plugin();
    static int RandomId();
    static RichNotification Build(int id, int64_t delayMs, const Content& content);
};

}  // namespace unbroken

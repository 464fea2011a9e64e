// The richer notification bridge.
#include "services/LocalNotificationSender.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "common/Platform.h"
#include "engine/Log.h"
#include "engine/Node.h"

namespace unbroken {

// Turns notification requests into RichNotification records and hands them to a platform plugin.
// The overloads taking Seconds convert to milliseconds and, where no id is given, draw a random
// one; they end in the overload that calls Build and schedules the result. The plugin is looked up
// through resolver on every call, so resolver has to be set before anything is sent; until then
// sending, cancelling and creating channels have no effect.
std::string LocalNotificationSender::fullClassName = "unbroken.notifications.NotificationManager";
std::string LocalNotificationSender::actionClassName = "unbroken.notifications.NotificationAction";
std::function<RichNotificationPlugin*(const std::string&)> LocalNotificationSender::resolver;

LocalNotificationSender::Action::Action(std::string identifier, std::string title,
                                        const engine::Component* handler)
    : Identifier(std::move(identifier)), Title(std::move(title)) {
    // The handler is kept by the name of its node, not by pointer, so the action does not depend
    // on the component's lifetime. Without a handler both names are left unset.
    if (handler) {
        ReceiverName = handler->node().name;
        HandlerMethod = "OnAction";
    }
}

RichNotificationPlugin* LocalNotificationSender::Plugin() {
    // Calling an empty std::function would throw, so an unset resolver is reported as no plugin.
    return resolver ? resolver(fullClassName) : nullptr;
}

int LocalNotificationSender::RandomId() {
    // Seeded once per process and shared by later calls. Ids are not negative, and they are not
    // compared with ids already in use.
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, std::numeric_limits<int>::max())(random);
}

int LocalNotificationSender::ToInt(engine::Color color) {
    auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
    };
    // Packs the colour as 0xRRGGBB and drops alpha. Channels are clamped first, so none spills
    // into its neighbour: (1, 0.5, 0) gives bytes 255, 128 and 0, which makes 16744448.
    return byte(color.r) * 65536 + byte(color.g) * 256 + byte(color.b);
}

int64_t LocalNotificationSender::ToMilliseconds(Seconds span) {
    // Fractions of a second are cut off before scaling: 1.9 seconds becomes 1000 ms, and anything
    // below one second becomes 0.
    return static_cast<int64_t>(std::trunc(span.count())) * 1000;
}

std::string LocalNotificationSender::bundleIdentifier() {
    return Platform::Current().packageIdentifier;
}

RichNotification LocalNotificationSender::Build(int id, int64_t delayMs, const Content& content) {
    RichNotification n;
    n.id = id;
    n.delayMs = delayMs;
    n.title = content.title;
    n.message = content.message;
    n.ticker = content.message;
    n.sound = content.sound;
    n.soundName = content.soundName;
    n.vibrate = content.vibrate;
    n.lights = content.lights;
    n.bigIcon = content.bigIcon;
    n.smallIcon = "notify_icon_small";
    n.color = ToInt(content.bgColor);
    n.bundle = bundleIdentifier();
    n.channel = content.channel;
    // The optional list stays unset when there are no actions, so the plugin can tell that from a
    // list. It has to be emplaced before the first push_back, because an empty optional must not
    // be dereferenced.
    if (!content.actions.empty()) {
        n.actions.emplace();
        for (const auto& a : content.actions)
            n.actions->push_back(
                {a.Identifier, a.Title, a.Icon, a.Foreground, a.ReceiverName, a.HandlerMethod});
    }
    return n;
}

int LocalNotificationSender::SendNotification(Seconds delay, const Content& content) {
    return SendNotification(RandomId(), ToMilliseconds(delay), content);
}

int LocalNotificationSender::SendNotification(int id, Seconds delay, const Content& content) {
    return SendNotification(id, ToMilliseconds(delay), content);
}

int LocalNotificationSender::SendNotification(int id, int64_t delayMs, const Content& content) {
    auto* plugin = Plugin();
    // The id comes back even when there is no plugin, so a returned id does not prove that
    // something was scheduled.
    if (!plugin) return id;
    engine::Log::Info("{PUSH} " + plugin->Describe());
    plugin->Schedule(Build(id, delayMs, content));
    engine::Log::Info("{PUSH} sended");
    return id;
}

int LocalNotificationSender::SendRepeatingNotification(Seconds delay, Seconds timeout,
                                                       const Content& content) {
    return SendRepeatingNotification(RandomId(), ToMilliseconds(delay), ToMilliseconds(timeout),
                                     content);
}

int LocalNotificationSender::SendRepeatingNotification(int id, int64_t delayMs, int64_t timeoutMs,
                                                       const Content& content) {
    auto* plugin = Plugin();
    if (!plugin) return id;
    auto n = Build(id, delayMs, content);
    // Build leaves the repeat interval alone; setting it here is all that distinguishes a
    // repeating notification from a single one.
    n.repeatMs = timeoutMs;
    plugin->Schedule(n);
    return id;
}

void LocalNotificationSender::CancelNotification(int id) {
    // Cancelling is for a pending notification with this id, while ClearNotifications asks the
    // plugin to clear the ones already shown.
    if (auto* plugin = Plugin()) plugin->CancelPending(id);
}

void LocalNotificationSender::ClearNotifications() {
    if (auto* plugin = Plugin()) plugin->ClearShown();
}

void LocalNotificationSender::CreateChannel(
    const std::string& identifier, const std::string& name, const std::string& description,
    engine::Color lightColor, bool enableLights, const std::optional<std::string>& soundName,
    Importance importance, bool vibrate,
    const std::optional<std::vector<int64_t>>& vibrationPattern) {
    if (auto* plugin = Plugin())
        plugin->CreateChannel(identifier, name, description, static_cast<int>(importance),
                              soundName, enableLights, ToInt(lightColor), vibrate, vibrationPattern,
                              bundleIdentifier());
}

}  // namespace unbroken

// Installs the advertising and analytics components with the local stand-ins of their outside
// services (ad network, event files, web requests, notification schedule) on a node that lives
// for the whole run, in one call from the scene assembly.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "platform/services/LocalAdNetwork.h"

namespace unbroken {

class AdsManager;
class AnalyticsService;
class EventTransport;
class MemoryEventTransport;
class FileNotificationPlugin;
class WebRequestFactory;

struct LocalServiceOptions {
    static constexpr const char* EventMetricsFile = "analytics_events.jsonl";
    static constexpr const char* AttributionFile = "attribution_events.jsonl";
    static constexpr const char* NotificationsFile = "notifications.json";

    // Where the event files and the notification schedule go; empty: the persistent data folder.
    std::string dataFolder;
    // Keep the events in memory instead of files (tests).
    bool eventsInMemory = false;
    // The ad network's behaviour; none: the "localNetwork" object of Settings/AdsSettings.
    std::optional<LocalAdNetworkSettings> adNetwork;
    std::chrono::milliseconds webRequestTimeout = std::chrono::seconds(5);
};

struct LocalServices {
    engine::Node* node = nullptr;  // "Services", under the given node
    AdsManager* ads = nullptr;
    AnalyticsService* analytics = nullptr;
    LocalAdNetwork* adNetwork = nullptr;
    EventTransport* eventMetricsTransport = nullptr;
    EventTransport* attributionTransport = nullptr;
    // Set when the events are kept in memory.
    MemoryEventTransport* eventMetricsMemory = nullptr;
    MemoryEventTransport* attributionMemory = nullptr;
    FileNotificationPlugin* notifications = nullptr;
    WebRequestFactory* webRequests = nullptr;
};

// Adds a "Services" node under persistentNode holding AdsManager, AnalyticsService and the
// local ad network, and installs the notification schedule for LocalNotificationService. The
// caller still wires the hooks that reach other subsystems (AdsManager::showAdNotReady and
// setMusicEnabled, AnalyticsService::subscribeLevelLoaded).
LocalServices InstallServices(engine::Node& persistentNode,
                              const LocalServiceOptions& options = {});

}  // namespace unbroken

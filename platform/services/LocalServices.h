// Installs the advertising, purchase and analytics components with the local stand-ins of their
// outside services (ad network, store, event files, web requests, notification schedule) on a
// node that lives for the whole run, in one call from the scene assembly.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/Node.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/services/LocalStore.h"

namespace unbroken {

class AdsManager;
class AnalyticsService;
class InAppManager;
class EventTransport;
class MemoryEventTransport;
class FileNotificationPlugin;
class WebRequestFactory;

struct LocalServiceOptions {
    static constexpr const char* EventMetricsFile = "analytics_events.jsonl";
    static constexpr const char* AttributionFile = "attribution_events.jsonl";
    static constexpr const char* NotificationsFile = "notifications.json";
    static constexpr const char* PurchasesFile = "purchases.json";

    // Where the event files and the notification schedule go; empty: the persistent data folder.
    std::string dataFolder;
    // Keep the events in memory instead of files (tests).
    bool eventsInMemory = false;
    // The ad network's behaviour; none: the "localNetwork" object of Settings/AdsSettings.
    std::optional<LocalAdNetworkSettings> adNetwork;
    // The store's behaviour; none: the defaults of LocalStoreSettings.
    std::optional<LocalStoreSettings> store;
    std::chrono::milliseconds webRequestTimeout = std::chrono::seconds(5);
};

struct LocalServices {
    engine::Node* node = nullptr;  // "Services", under the given node
    AdsManager* ads = nullptr;
    AnalyticsService* analytics = nullptr;
    LocalAdNetwork* adNetwork = nullptr;
    InAppManager* inApp = nullptr;
    LocalStore* store = nullptr;
    EventTransport* eventMetricsTransport = nullptr;
    EventTransport* attributionTransport = nullptr;
    // Set when the events are kept in memory.
    MemoryEventTransport* eventMetricsMemory = nullptr;
    MemoryEventTransport* attributionMemory = nullptr;
    FileNotificationPlugin* notifications = nullptr;
    WebRequestFactory* webRequests = nullptr;
};

// Adds a "Services" node under persistentNode holding AdsManager, InAppManager,
// AnalyticsService, the local ad network and the local store, and installs the notification
// schedule for LocalNotificationService. The caller still wires the hooks that reach other
// subsystems (AdsManager::showAdNotReady and setMusicEnabled,
// AnalyticsService::subscribeLevelLoaded).
LocalServices InstallServices(engine::Node& persistentNode,
                              const LocalServiceOptions& options = {});

}  // namespace unbroken

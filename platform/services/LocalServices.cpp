// Assembly of the local services.
#include "platform/services/LocalServices.h"

#include <filesystem>
#include <memory>
#include <tuple>

#include "common/JsonRecord.h"
#include "common/Platform.h"
#include "engine/Log.h"
#include "engine/SettingsLoader.h"
#include "monetisation/AdsManager.h"
#include "monetisation/AdsSettings.h"
#include "monetisation/AnalyticsService.h"
#include "monetisation/AnalyticsSettings.h"
#include "monetisation/InAppManager.h"
#include "platform/services/FileNotificationPlugin.h"
#include "platform/services/JsonLinesFileTransport.h"
#include "platform/services/LocalAttributionSdk.h"
#include "platform/services/LocalEventMetricsSdk.h"
#include "platform/services/LocalWebRequests.h"
#include "platform/services/MemoryEventTransport.h"
#include "services/LocalNotificationService.h"

namespace unbroken {

// Ties each key of the "localNetwork" object to the member it fills. The key strings are what the
// settings file must spell, so renaming a member leaves the file format alone, while changing a
// string does not.
template <>
struct JsonFields<LocalAdNetworkSettings> {
    using S = LocalAdNetworkSettings;
    static constexpr auto fields =
        std::tuple{Field("initDelay", &S::initDelay),
                   Field("loadDelay", &S::loadDelay),
                   Field("fillRate", &S::fillRate),
                   Field("adDuration", &S::adDuration),
                   Field("interstitialCloseDelay", &S::interstitialCloseDelay),
                   Field("autoClose", &S::autoClose),
                   Field("seed", &S::seed)};
};

namespace {

// The local network's part of the advertising file, beside the keys the game's own reader takes.
struct LocalAdsFile {
    // The same path as the game's own advertising settings, so one file serves both readers and
    // each takes its own keys from it.
    static constexpr const char* SETTINGS_ASSET_PATH = AdsSettings::SETTINGS_ASSET_PATH;
    LocalAdNetworkSettings localNetwork;
};

}  // namespace

// A specialisation has to stand in a namespace that encloses its template, so the unnamed
// namespace is closed before it and opened again after.
template <>
struct JsonFields<LocalAdsFile> {
    static constexpr auto fields = std::tuple{Field("localNetwork", &LocalAdsFile::localNetwork)};
};

namespace {

// Owns the stand-ins for as long as the services' node lives.
class LocalServiceHost : public engine::Component {
  public:
    // Members are destroyed in reverse order of declaration. The two SDK objects below hold
    // references to these transports, so the transports stay declared first and outlive them.
    std::unique_ptr<EventTransport> eventMetricsTransport;
    std::unique_ptr<EventTransport> attributionTransport;
    std::unique_ptr<LocalEventMetricsSdk> eventMetrics;
    std::unique_ptr<LocalAttributionSdk> attribution;
    std::unique_ptr<WebRequestFactory> webRequests;
    std::unique_ptr<FileNotificationPlugin> notifications;

    // LocalNotificationService keeps a plain pointer to the plugin owned here, so it is cleared
    // before the plugin goes. The comparison matters when another installation has set its own
    // plugin since: destroying the older node then leaves the newer plugin in place.
    void OnDestroy() override {
        if (LocalNotificationService::Plugin() == notifications.get())
            LocalNotificationService::SetPlugin(nullptr);
    }
};

// Settings given in the options replace the file's as a whole: the file is not read then, and the
// two are not merged field by field.
LocalAdNetworkSettings AdNetworkSettings(const LocalServiceOptions& options) {
    if (options.adNetwork) return *options.adNetwork;
    return engine::LoadSettings<LocalAdsFile>().localNetwork;
}

}  // namespace

LocalServices InstallServices(engine::Node& persistentNode, const LocalServiceOptions& options) {
    const std::filesystem::path folder =
        options.dataFolder.empty() ? Platform::Current().persistentDataPath : options.dataFolder;
    LocalServices out;
    engine::Node& node = persistentNode.AddChild("Services");
    out.node = &node;
    auto& host = node.AddComponent<LocalServiceHost>();

    // This choice covers only the two event streams. The notification schedule and the purchases
    // get file paths under the folder either way, so a test that keeps events in memory still
    // needs a dataFolder of its own to stay apart from the player's files.
    if (options.eventsInMemory) {
        auto metrics = std::make_unique<MemoryEventTransport>();
        auto attribution = std::make_unique<MemoryEventTransport>();
        // Taken before the moves below, which leave metrics and attribution null. The host's
        // members have the base type, so this is also the last place where the memory type is
        // known.
        out.eventMetricsMemory = metrics.get();
        out.attributionMemory = attribution.get();
        host.eventMetricsTransport = std::move(metrics);
        host.attributionTransport = std::move(attribution);
    } else {
        host.eventMetricsTransport = std::make_unique<JsonLinesFileTransport>(
            (folder / LocalServiceOptions::EventMetricsFile).string());
        host.attributionTransport = std::make_unique<JsonLinesFileTransport>(
            (folder / LocalServiceOptions::AttributionFile).string());
    }
    out.eventMetricsTransport = host.eventMetricsTransport.get();
    out.attributionTransport = host.attributionTransport.get();
    host.eventMetrics = std::make_unique<LocalEventMetricsSdk>(
        *host.eventMetricsTransport, AnalyticsSettings::Instance().eventMetricsApiKey);
    host.attribution = std::make_unique<LocalAttributionSdk>(*host.attributionTransport);
    host.webRequests = MakeLocalWebRequests(options.webRequestTimeout);
    host.notifications = std::make_unique<FileNotificationPlugin>(
        (folder / LocalServiceOptions::NotificationsFile).string());
    // The plugin is one shared setting, not one per node: a second installation replaces the first
    // one's schedule.
    LocalNotificationService::SetPlugin(host.notifications.get());
    out.notifications = host.notifications.get();
    out.webRequests = host.webRequests.get();

    auto& network = node.AddComponent<LocalAdNetwork>(AdNetworkSettings(options));
    out.adNetwork = &network;

    auto& analytics = node.AddComponent<AnalyticsService>();
    analytics.eventMetricsSdk = host.eventMetrics.get();
    analytics.attributionSdk = host.attribution.get();
    analytics.webRequests = host.webRequests.get();
    out.analytics = &analytics;

    auto& ads = node.AddComponent<AdsManager>();
    ads.network = &network;
    out.ads = &ads;

    auto& store =
        node.AddComponent<LocalStore>(options.store.value_or(LocalStoreSettings{}),
                                      (folder / LocalServiceOptions::PurchasesFile).string());
    out.store = &store;
    auto& inApp = node.AddComponent<InAppManager>();
    inApp.store = &store;
    out.inApp = &inApp;
    return out;
}

}  // namespace unbroken

// The game's single entry point for analytics: callers report plain values, the service writes
// a log line for some of them and hands them to every provider in order. It also keeps the
// connectivity flag that the ad reports carry, checked after every level load, and holds a
// video-ad watch report back for one second so that only the most telling one is sent.
// Lives for the whole run; reached through instance.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "monetisation/IAnalyticsProvider.h"

namespace unbroken {

class EventMetricsSdk;
class AttributionSdk;
class WebRequestFactory;

class AnalyticsService : public engine::Component {
  public:
    static AnalyticsService* instance;
    static bool isInternet;
    static constexpr double WatchReportDelay = 1;

    // Set before the component starts; not owned. A missing SDK leaves its provider silent,
    // a missing web request factory leaves the device offline.
    EventMetricsSdk* eventMetricsSdk = nullptr;
    AttributionSdk* attributionSdk = nullptr;
    WebRequestFactory* webRequests = nullptr;
    // The address the connectivity check reads; empty counts as offline. Taken from
    // AnalyticsSettings when the component is created.
    std::string connectivityCheckUrl;
    // When set, the connectivity check asks it instead of requesting the address (a browser
    // knows whether it is online, and a request from there is one more for every player).
    std::function<bool()> isOnline;
    // Subscribes the handler to the game controller's level-loaded event when the controller
    // exists and returns true; false while there is none yet. Wired by the scene assembly.
    std::function<bool(std::function<void()> handler)> subscribeLevelLoaded;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Extra providers (a collector of our own, a test double), called after the two built ones;
    // the service does not own them.
    void AddProvider(IAnalyticsProvider* provider);

    // How reports name a level: "level_" and its number.
    static std::string LevelName(int levelNumber);

    void LevelStart(const std::string& diff, const std::string& levelName, int levelNumber,
                    const std::string& startType);
    void LevelFinish(const std::string& diff, int progress, int time, const std::string& result,
                     int mistakes, const std::string& levelName, int levelNumber,
                     const std::string& startType, int hint);
    void LevelErrorSkipFinish(const std::string& levelName, const std::string& reason);
    void LevelSkip(const std::string& diff, const std::string& levelName);
    // Passes on only the milestones 5, 10, 20 and 30 completed levels.
    static void LevelCompleteCount(int totalLevelComplete);
    void TutorialStep(const std::string& stepName, int stepIndex);
    void TutorialFinish();
    void Transaction(const std::string& productId, const std::string& currency, float price,
                     const std::string& inappType);
    void RateUs(const std::string& showReason, int rateResult);
    void VideoAdsStared(const std::string& adType, const std::string& placement,
                        const std::string& result);
    // Kept for one second; a report of higher priority replaces it, an equal or lower one is
    // dropped.
    void VideoAdsWatch(const std::string& source, const std::string& adType,
                       const std::string& network, const std::string& result, int priority);

    // Starts a connectivity check; run after every level load.
    void OnLevelLoaded();

  private:
    engine::Task StartUp();
    engine::Task CheckConnectivity();
    engine::Task SendWatchReportWithDelay();
    template <typename Call>
    void FanOut(Call call) const;

    std::vector<IAnalyticsProvider*> _providers;
    std::vector<IAnalyticsProvider*> _extraProviders;
    std::string _source;
    std::string _adType;
    std::string _network;
    std::string _result;
    int _priority = 0;
    engine::TaskHandle _adsCoroutine;
    engine::Subscription<int> _completeCount;
};

}  // namespace unbroken

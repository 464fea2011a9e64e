// Analytics fan-out, milestones, the connectivity flag and the delayed watch report.
#include "monetisation/AnalyticsService.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "monetisation/AnalyticsSettings.h"
#include "monetisation/AttributionProvider.h"
#include "monetisation/EventMetricsProvider.h"
#include "persistence/UserCompleteLevelTable.h"
#include "services/WebRequest.h"

namespace unbroken {

// Passes each game report to a list of providers through FanOut, which calls them one after
// another in list order. Start launches StartUp, which builds that list, initializes the providers
// and then retries hooking OnLevelLoaded until the hook succeeds; from there each level load
// refreshes isInternet. The two video-ad reports carry that flag, read when they are sent. Watch
// reports take a slower path: VideoAdsWatch keeps the strongest one in member fields and a delayed
// task sends it.
AnalyticsService* AnalyticsService::instance = nullptr;
// False until a check has succeeded, so ad reports sent before then say there is no connection.
bool AnalyticsService::isInternet = false;

// instance is set before the subscription because LevelCompleteCount drops its count while
// instance is null. A connectivityCheckUrl assigned before this runs is overwritten by the
// settings.
void AnalyticsService::Awake() {
    instance = this;
    connectivityCheckUrl = AnalyticsSettings::Instance().connectivityCheckUrl;
    // The profile reports its completed-level count; the milestones among them are passed on.
    _completeCount = engine::Subscription<int>(UserCompleteLevelTable::onLevelCompleteCountChanged,
                                               [](int count) { LevelCompleteCount(count); });
}

void AnalyticsService::Start() {
    instance = this;
    StartTask(StartUp());
}

void AnalyticsService::OnDestroy() {
    // Cleared only by its current owner, so destroying an older component does not unhook a newer
    // one.
    if (instance == this) instance = nullptr;
}

std::string AnalyticsService::LevelName(int levelNumber) {
    return "level_" + std::to_string(levelNumber);
}

// Kept in both lists: _providers makes it reachable at once, and _extraProviders lets StartUp put
// it back when it replaces that list.
void AnalyticsService::AddProvider(IAnalyticsProvider* provider) {
    _extraProviders.push_back(provider);
    _providers.push_back(provider);
}

// Runs the call on every provider before returning, which is why callers can capture their
// arguments by reference.
template <typename Call>
void AnalyticsService::FanOut(Call call) const {
    // A copy, so a provider that adds another while being called does not upset the walk.
    const auto providers = _providers;
    for (auto* provider : providers) call(*provider);
}

engine::Task AnalyticsService::StartUp() {
    std::vector<IAnalyticsProvider*> providers;
    providers.push_back(&node().AddComponent<AttributionProvider>(attributionSdk));
    providers.push_back(&node().AddComponent<EventMetricsProvider>(eventMetricsSdk));
    providers.insert(providers.end(), _extraProviders.begin(), _extraProviders.end());
    // Replaces the list instead of appending to it, so a provider added earlier appears once,
    // after the two built here.
    _providers = std::move(providers);
    for (auto* provider : _providers) provider->Initialize();
    if (!subscribeLevelLoaded) co_return;
    // The condition does the subscribing itself: it is tried again while it returns false, and the
    // first true ends the wait.
    co_await engine::Until([this] { return subscribeLevelLoaded([this] { OnLevelLoaded(); }); });
}

void AnalyticsService::OnLevelLoaded() {
    StartTask(CheckConnectivity());
}

// isInternet keeps its previous value while a request is pending; any request error then counts as
// offline.
engine::Task AnalyticsService::CheckConnectivity() {
    if (isOnline) {
        isInternet = isOnline();
        co_return;
    }
    const std::string url = connectivityCheckUrl;
    if (!webRequests || url.empty()) {
        isInternet = false;
        co_return;
    }
    auto request = webRequests->Get(url);
    co_await engine::Until([&request] { return request->IsDone(); });
    isInternet = request->error().empty();
}

void AnalyticsService::LevelStart(const std::string& diff, const std::string& levelName,
                                  int levelNumber, const std::string& startType) {
    engine::Log::Info("LevelStart " + levelName);
    FanOut([&](IAnalyticsProvider& p) { p.LevelStart(diff, levelName, levelNumber, startType); });
}

void AnalyticsService::LevelFinish(const std::string& diff, int progress, int time,
                                   const std::string& result, int mistakes,
                                   const std::string& levelName, int levelNumber,
                                   const std::string& startType, int hint) {
    engine::Log::Info("LevelFinish " + levelName);
    FanOut([&](IAnalyticsProvider& p) {
        p.LevelFinish(diff, progress, time, result, mistakes, levelName, levelNumber, startType,
                      hint);
    });
}

void AnalyticsService::LevelErrorSkipFinish(const std::string& levelName,
                                            const std::string& reason) {
    engine::Log::Info("LevelErrorSkip " + levelName);
    FanOut([&](IAnalyticsProvider& p) { p.LevelErrorSkipFinish(levelName, reason); });
}

void AnalyticsService::LevelSkip(const std::string& diff, const std::string& levelName) {
    engine::Log::Info("LevelSkip " + levelName);
    FanOut([&](IAnalyticsProvider& p) { p.LevelSkip(diff, levelName); });
}

void AnalyticsService::LevelCompleteCount(int totalLevelComplete) {
    // Only exact counts pass: 10 goes out, 11 returns here.
    switch (totalLevelComplete) {
        case 5:
        case 10:
        case 20:
        case 30:
            break;
        default:
            return;
    }
    if (!instance) return;
    instance->FanOut([&](IAnalyticsProvider& p) { p.LevelCompleteCount(totalLevelComplete); });
}

void AnalyticsService::TutorialStep(const std::string& stepName, int stepIndex) {
    FanOut([&](IAnalyticsProvider& p) { p.TutorialStep(stepName, stepIndex); });
}

void AnalyticsService::TutorialFinish() {
    FanOut([](IAnalyticsProvider& p) { p.TutorialFinish(); });
}

void AnalyticsService::Transaction(const std::string& productId, const std::string& currency,
                                   float price, const std::string& inappType) {
    FanOut([&](IAnalyticsProvider& p) { p.Transaction(productId, currency, price, inappType); });
}

void AnalyticsService::RateUs(const std::string& showReason, int rateResult) {
    FanOut([&](IAnalyticsProvider& p) { p.RateUs(showReason, rateResult); });
}

void AnalyticsService::VideoAdsStared(const std::string& adType, const std::string& placement,
                                      const std::string& result) {
    FanOut([&](IAnalyticsProvider& p) { p.VideoAdsStared(adType, placement, result, isInternet); });
}

// Keeps the strongest report while one task waits. With nothing pending, priority 1 is stored and
// starts the delay; a following 2 overwrites the fields without restarting it, and another 2 is
// dropped. The idle level is 0, so a report needs a priority above 0 to be sent.
void AnalyticsService::VideoAdsWatch(const std::string& source, const std::string& adType,
                                     const std::string& network, const std::string& result,
                                     int priority) {
    // A sender stopped before it ran must not hold later reports back for good.
    if (!_adsCoroutine.IsRunning()) _priority = 0;
    if (_priority >= priority) return;
    _source = source;
    _adType = adType;
    _network = network;
    _result = result;
    _priority = priority;
    if (!_adsCoroutine.IsRunning()) _adsCoroutine = StartTask(SendWatchReportWithDelay());
}

engine::Task AnalyticsService::SendWatchReportWithDelay() {
    co_await engine::Seconds(WatchReportDelay);
    // The fields are read only after the wait, so a stronger report that arrived meanwhile is the
    // one sent.
    engine::Log::Info("VideoAdsWatchWithDelay " + _source + " " + _adType + " " + _result);
    FanOut([this](IAnalyticsProvider& p) {
        p.VideoAdsWatch(_source, _adType, _network, _result, isInternet);
    });
    // Reset after sending, so the next report competes with 0 again.
    _priority = 0;
}

}  // namespace unbroken

// Advertising: timing rules, the ad cycle of each kind, rewards and reports.
#include "monetisation/AdsManager.h"

#include "config/GameSettings.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "monetisation/AdsSettings.h"
#include "monetisation/AnalyticsService.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"

namespace unbroken {

// Runs the ad cycle from network start to the report of each outcome. Start subscribes to the
// network's ready event and initializes it; that event then hooks up interstitial, rewarded and
// banner ads and requests the first of each. ShowVideo applies the rules and starts an ad, and the
// network's events afterwards report it, load the next one and bring the music back. The handlers
// share the source and reward callback of the latest request, and a time stamp from which the
// interstitial interval is measured, moved forward by rewarded ads too.
AdsManager* AdsManager::Instance = nullptr;

// Engine time in seconds; a current engine must exist.
double AdsManager::Now() {
    return engine::Engine::Current()->time.time;
}

// False until the user database is up, so ads count as enabled up to then.
bool AdsManager::DisableAds() {
    return UserDBManager::WasInited() && UserDBManager::user &&
           UserDBManager::user->Current().disableAds;
}

bool AdsManager::IsMusic() {
    return UserDBManager::WasInited() && UserDBManager::user &&
           UserDBManager::user->Current().isMusic;
}

int AdsManager::CompletedLevelCount() {
    return UserDBManager::userCompleteLevel ? UserDBManager::userCompleteLevel->Count() : 0;
}

template <typename... Args, typename Handler>
void AdsManager::Listen(engine::Event<Args...>& event, Handler handler) {
    // The handler is a member function called on this object. Storing the subscription as
    // shared_ptr<void> lets different event types share one list, and each is still destroyed as
    // its real type.
    _subscriptions.push_back(std::make_shared<engine::Subscription<Args...>>(
        event, [this, handler](Args... args) { (this->*handler)(args...); }));
}

void AdsManager::Start() {
    Instance = this;
    // Backdated by one full interval so that the first interstitial is not held up by it: with a
    // delay of 60 at time 5 the stamp is -55, and 5 - (-55) already reaches 60.
    _lastInterstitiaTime = Now() - GameSettings::Instance().interstitialDelay;
    if (!network) {
        engine::Log::Error("AdsManager has no ad network; no ad will load");
        return;
    }
    // Subscribed before Initialize so that the ready event finds its listener.
    Listen(network->onSdkInitialized, &AdsManager::OnSdkInitializedEvent);
    network->SetSdkKey(AdsSettings::Instance().SdkKey);
    network->Initialize();
}

void AdsManager::OnDestroy() {
    // The subscriptions call back into this object, so they must go before it does.
    _subscriptions.clear();
    // Another manager may have taken over Instance by now; its pointer is left alone.
    if (Instance == this) Instance = nullptr;
}

void AdsManager::OnSdkInitializedEvent() {
    engine::Log::Info("OnSdkInitializedEvent");
    InitInterstitial();
    InitRewarded();
    InitBanner();
}

// Listeners are attached before the first load so that its result is handled. Each call adds
// subscriptions, so a second call would make every event run its handler twice.
void AdsManager::InitInterstitial() {
    Listen(network->onInterstitialDisplayed, &AdsManager::OnInterstitialDisplayedEvent);
    Listen(network->onInterstitialLoaded, &AdsManager::OnInterstitialLoadedEvent);
    Listen(network->onInterstitialLoadFailed, &AdsManager::OnInterstitialFailedEvent);
    Listen(network->onInterstitialFailedToDisplay, &AdsManager::InterstitialFailedToDisplayEvent);
    Listen(network->onInterstitialHidden, &AdsManager::OnInterstitialDismissedEvent);
    Listen(network->onInterstitialClicked, &AdsManager::OnInterstitialClickEvent);
    LoadInterstitial();
}

void AdsManager::InitRewarded() {
    Listen(network->onRewardedAdLoaded, &AdsManager::OnRewardedAdLoadedEvent);
    Listen(network->onRewardedAdLoadFailed, &AdsManager::OnRewardedAdFailedEvent);
    Listen(network->onRewardedAdFailedToDisplay, &AdsManager::OnRewardedAdFailedToDisplayEvent);
    Listen(network->onRewardedAdDisplayed, &AdsManager::OnRewardedAdDisplayedEvent);
    Listen(network->onRewardedAdClicked, &AdsManager::OnRewardedAdClickedEvent);
    Listen(network->onRewardedAdHidden, &AdsManager::OnRewardedAdDismissedEvent);
    Listen(network->onRewardedAdReceivedReward, &AdsManager::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

void AdsManager::InitBanner() {
    Listen(network->onBannerLoaded, &AdsManager::OnBannerLoaded);
    Listen(network->onBannerLoadFailed, &AdsManager::OnBannerLoadFailed);
    CreteBanner();
}

void AdsManager::CreteBanner() {
    network->CreateBanner(AdsSettings::Instance().BannerAdUnitId, BannerPosition::BottomCenter);
}

void AdsManager::LoadRewardedAd() {
    if (network) network->LoadRewardedAd(AdsSettings::Instance().RewardedAdUnitId);
}

void AdsManager::LoadInterstitial() {
    if (network) network->LoadInterstitial(AdsSettings::Instance().InterstitialAdUnitId);
}

bool AdsManager::IsRewardVideoReady() const {
    return network && network->IsRewardedAdReady(AdsSettings::Instance().RewardedAdUnitId);
}

void AdsManager::ShowBanner() {
    // The ads-off check sits here, so a banner that finishes loading after the purchase stays
    // hidden.
    if (DisableAds() || !network) return;
    engine::Log::Info("ShowBanner");
    network->ShowBanner(AdsSettings::Instance().BannerAdUnitId);
}

void AdsManager::HideBanner() {
    // Has no ads-off check, because the shop calls this just after that flag has been set.
    if (network) network->HideBanner(AdsSettings::Instance().BannerAdUnitId);
}

bool AdsManager::ShowVideo(bool rewarded, const std::string& source,
                           std::function<void()> rewardCallback, bool ignoreTimeout) {
    engine::Log::Info("Try show video " + source);
    // Source and callback are replaced by every request, even one that ends without an ad. Later
    // reports and rewards therefore belong to the latest request.
    _source = source;
    _rewardCallback = std::move(rewardCallback);
    auto* analytics = AnalyticsService::instance;

    if (rewarded) {
        // Rewarded videos ignore both the ads-off flag and the timing rules.
        if (IsRewardVideoReady()) {
            if (analytics) analytics->VideoAdsStared("rewarded", source, "start");
            MusicOff();
            network->ShowRewardedAd(AdsSettings::Instance().RewardedAdUnitId);
            return true;
        }
        if (showAdNotReady) showAdNotReady();
        if (analytics) analytics->VideoAdsStared("rewarded", source, "not_available");
        return false;
    }

    const double now = Now();
    if (DisableAds()) {
        // Counts as handled: the caller gets true and the interval starts over.
        _lastInterstitiaTime = now;
        return true;
    }
    const GameSettings& settings = GameSettings::Instance();
    // Due once the interval has passed, or while the stamp is zero or negative, as it can be early
    // in a session.
    const bool due =
        now - _lastInterstitiaTime >= settings.interstitialDelay || _lastInterstitiaTime <= 0;
    if (!due && !ignoreTimeout) return true;
    // Holds interstitials back while the session is young and the player has finished few levels;
    // meeting either limit ends it. With limits of 120 seconds and 3 levels, second 50 with 1
    // level shows nothing, but second 50 with 3 levels goes on. ignoreTimeout does not lift this
    // rule.
    if (now < settings.firstInterstitialDelay && CompletedLevelCount() < settings.levelCountAdDelay)
        return true;
    const std::string& unit = AdsSettings::Instance().InterstitialAdUnitId;
    if (!network || !network->IsInterstitialReady(unit)) {
        if (analytics) analytics->VideoAdsStared("interstitial", source, "not_available");
        return false;
    }
    if (analytics) analytics->VideoAdsStared("interstitial", source, "start");
    // Stamped at the start, so another request before the displayed event already finds the
    // interval running.
    _lastInterstitiaTime = now;
    MusicOff();
    network->ShowInterstitial(unit);
    return true;
}

void AdsManager::MusicOff() {
    if (setMusicEnabled) setMusicEnabled(false);
}

void AdsManager::MusicRestored() {
    // Goes back to the player's own music setting, so music they had switched off stays off.
    if (setMusicEnabled) setMusicEnabled(IsMusic());
}

void AdsManager::WatchReport(const char* adType, const char* result, int priority) {
    if (auto* analytics = AnalyticsService::instance)
        analytics->VideoAdsWatch(_source, adType, AdsSettings::Instance().AdNetworkName, result,
                                 priority);
}

engine::Task AdsManager::RunAfter(double seconds, void (AdsManager::*operation)()) {
    // Waits without blocking the frame, then calls the given member function on this manager.
    co_await engine::Seconds(seconds);
    (this->*operation)();
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&) {}

void AdsManager::OnRewardedAdFailedEvent(const std::string&, int) {
    // A failed retry raises the same event again, so loading is attempted every 3 seconds until it
    // succeeds.
    StartTask(RunAfter(RetryDelay, &AdsManager::LoadRewardedAd));
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, int) {
    // Requests a replacement at once, without the delay used for failed loads.
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string&) {
    // A rewarded video also postpones the next interstitial by a full interval.
    _lastInterstitiaTime = Now();
}

void AdsManager::OnRewardedAdClickedEvent(const std::string&) {
    WatchReport("rewarded", "clicked", 3);
    _lastInterstitiaTime = Now();
    MusicRestored();
}

void AdsManager::OnRewardedAdDismissedEvent(const std::string&) {
    WatchReport("rewarded", "watched", 1);
    // The shown ad is used up, so the next one is requested here to have it ready for a later
    // request.
    LoadRewardedAd();
    _lastInterstitiaTime = Now();
    MusicRestored();
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&) {
    // The network's label and amount are not used; the requester's callback decides what is
    // granted. It may be empty.
    if (_rewardCallback) _rewardCallback();
    _lastInterstitiaTime = Now();
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string&) {
    engine::Log::Info("OnInterstitialDisplayedEvent");
    _lastInterstitiaTime = Now();
    MusicRestored();
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&) {
    engine::Log::Info("OnInterstitialLoadedEvent");
}

void AdsManager::OnInterstitialFailedEvent(const std::string&, int) {
    engine::Log::Info("OnInterstitialFailedEvent");
    StartTask(RunAfter(RetryDelay, &AdsManager::LoadInterstitial));
}

void AdsManager::InterstitialFailedToDisplayEvent(const std::string&, int) {
    engine::Log::Info("InterstitialFailedToDisplayEvent");
    LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const std::string&) {
    engine::Log::Info("OnInterstitialDismissedEvent");
    WatchReport("interstitial", "watched", 1);
    LoadInterstitial();
    // Stamped again on closing, so the interval runs from the end of the ad and not from its
    // start.
    _lastInterstitiaTime = Now();
    MusicRestored();
}

void AdsManager::OnInterstitialClickEvent(const std::string&) {
    engine::Log::Info("OnInterstitialClickEvent");
    WatchReport("interstitial", "clicked", 3);
    LoadInterstitial();
    _lastInterstitiaTime = Now();
    MusicRestored();
}

void AdsManager::OnBannerLoaded(const std::string&) {
    // Creating the banner does not show it; it appears from here, once loaded, unless ads are off.
    ShowBanner();
}

void AdsManager::OnBannerLoadFailed(const std::string&, int) {}

}  // namespace unbroken

// The game's single advertising component: starts the ad network, keeps one interstitial and
// one rewarded ad loaded, keeps the banner, decides by the timing rules whether an interstitial
// may show, hands rewards to their requesters, silences the music while an ad plays and
// reports ad starts and outcomes to analytics. Screens call it through Instance and name the
// placement (source) that asks.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Task.h"
#include "monetisation/AdNetwork.h"

namespace unbroken {

class AdsManager : public engine::Component {
  public:
    static AdsManager* Instance;
    static constexpr double RetryDelay = 3;

    // Set before the component starts. The network is not owned and must outlive it.
    AdNetwork* network = nullptr;
    // Shows the game screen's "ad not ready" notice; wired by the scene assembly.
    std::function<void()> showAdNotReady;
    // Switches the background music source on or off; wired by the scene assembly.
    std::function<void(bool enabled)> setMusicEnabled;

    void Start() override;
    void OnDestroy() override;

    // Requests an ad for the placement `source`. False only when an ad was due but none was
    // loaded; true when one started and when the rules decided to show no interstitial.
    bool ShowVideo(bool rewarded, const std::string& source,
                   std::function<void()> rewardCallback = {}, bool ignoreTimeout = false);
    bool ShowInterstitial(const std::string& source, bool ignoreTimeout = false) {
        return ShowVideo(false, source, {}, ignoreTimeout);
    }
    void ShowBanner();
    void HideBanner();
    bool IsRewardVideoReady() const;
    void LoadRewardedAd();
    void LoadInterstitial();

    void InitInterstitial();
    void InitRewarded();
    void InitBanner();
    void CreteBanner();

    void OnSdkInitializedEvent();
    void OnRewardedAdLoadedEvent(const std::string& adUnitId);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId);
    void OnRewardedAdClickedEvent(const std::string& adUnitId);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const AdReward& reward);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId);
    void OnInterstitialLoadedEvent(const std::string& adUnitId);
    void OnInterstitialFailedEvent(const std::string& adUnitId, int errorCode);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, int errorCode);
    void OnInterstitialDismissedEvent(const std::string& adUnitId);
    void OnInterstitialClickEvent(const std::string& adUnitId);
    void OnBannerLoaded(const std::string& adUnitId);
    void OnBannerLoadFailed(const std::string& adUnitId, int errorCode);

    // For tests and diagnostics.
    double lastInterstitialTime() const { return _lastInterstitiaTime; }
    const std::string& source() const { return _source; }

  private:
    static double Now();
    static bool DisableAds();
    static bool IsMusic();
    static int CompletedLevelCount();
    void MusicOff();
    void MusicRestored();
    void WatchReport(const char* adType, const char* result, int priority);
    engine::Task RunAfter(double seconds, void (AdsManager::*operation)());
    template <typename... Args, typename Handler>
    void Listen(engine::Event<Args...>& event, Handler handler);

    double _lastInterstitiaTime = 0;
    std::string _source;
    std::function<void()> _rewardCallback;
    // The network's events this manager follows, each an engine::Subscription of its own type.
    std::vector<std::shared_ptr<void>> _subscriptions;
};

}  // namespace unbroken

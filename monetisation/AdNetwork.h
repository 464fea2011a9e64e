// Port to the ad-mediation network: interstitial, rewarded and banner ads per ad unit, and the
// network's events. Implementations deliver every event on the main thread, never from inside
// the call that caused it.
#pragma once

#include <string>

#include "engine/Event.h"

namespace unbroken {

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { BottomCenter, TopCenter };

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    // Starts the network; onSdkInitialized follows once it is ready.
    virtual void Initialize() = 0;
    engine::Event<> onSdkInitialized;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;
    engine::Event<const std::string&> onRewardedAdLoaded;
    engine::Event<const std::string&, int> onRewardedAdLoadFailed;
    engine::Event<const std::string&, int> onRewardedAdFailedToDisplay;
    engine::Event<const std::string&> onRewardedAdDisplayed;
    engine::Event<const std::string&> onRewardedAdClicked;
    engine::Event<const std::string&> onRewardedAdHidden;
    engine::Event<const std::string&, const AdReward&> onRewardedAdReceivedReward;

    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId) = 0;
    engine::Event<const std::string&> onInterstitialDisplayed;
    engine::Event<const std::string&> onInterstitialLoaded;
    engine::Event<const std::string&, int> onInterstitialLoadFailed;
    engine::Event<const std::string&, int> onInterstitialFailedToDisplay;
    engine::Event<const std::string&> onInterstitialHidden;
    engine::Event<const std::string&> onInterstitialClicked;

    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    engine::Event<const std::string&> onBannerLoaded;
    engine::Event<const std::string&, int> onBannerLoadFailed;
};

}  // namespace unbroken

// Local stand-in for the ad-mediation network. Ads load after a delay and may fail to load
// (the fill rate); a shown ad is a full-screen overlay drawn by the engine, with a countdown, a
// close button and a tappable body that counts as a click. A rewarded ad grants its reward
// only when the countdown has run out. Events are queued and delivered from Update, so every
// one arrives on the main thread and never inside the call that caused it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "monetisation/AdNetwork.h"

namespace unbroken {

struct LocalAdNetworkSettings {
    double initDelay = 0.5;             // seconds until the network reports it is ready
    double loadDelay = 1.5;             // seconds a load takes
    double fillRate = 1;                // share of loads that succeed, 0 to 1
    double adDuration = 5;              // length of the countdown of a shown ad
    double interstitialCloseDelay = 2;  // an interstitial's close button appears after this
    bool autoClose = false;             // close the ad by itself when the countdown ends
    unsigned seed = 1;                  // for the fill-rate draws
};

class LocalAdNetwork : public engine::Component, public AdNetwork {
  public:
    static constexpr int NoFillError = 204;
    static constexpr int NotReadyError = -24;
    static constexpr const char* OverlayName = "AdOverlay";
    static constexpr const char* BannerName = "AdBanner";
    // Seconds the close button is on screen before it takes a press.
    static constexpr double CloseButtonArmDelay = 0.4;

    explicit LocalAdNetwork(LocalAdNetworkSettings settings = {});

    void Update() override;

    void SetSdkKey(const std::string& sdkKey) override { _hasKey = !sdkKey.empty(); }
    void Initialize() override;

    void LoadRewardedAd(const std::string& adUnitId) override { Load(adUnitId, true); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId) override { Show(adUnitId, true); }

    void LoadInterstitial(const std::string& adUnitId) override { Load(adUnitId, false); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return IsReady(adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId) override { Show(adUnitId, false); }

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;

    // The overlay's close button and body, for players and for scripts; null without an ad.
    engine::Node* overlay() const;
    void CloseAd();
    void ClickAd();
    // The system's back action while an ad is up: it closes the ad once its close button shows,
    // and never reaches the game below. False without an ad.
    bool OnBack();
    bool bannerShown() const;
    LocalAdNetworkSettings& settings() { return _settings; }

  private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        UnitState state = UnitState::Idle;
        bool rewarded = false;
        bool banner = false;
        double due = 0;
    };
    struct Showing {
        std::string unit;
        bool rewarded = false;
        double started = 0;
        bool completed = false;
        bool clicked = false;
        long shownFrame = 0;  // the frame that built the overlay
        bool armed = false;   // the body takes presses
    };
    static constexpr double NotYet = 1e300;

    double Now() const;
    void Post(std::function<void()> event);
    void Load(const std::string& unit, bool rewarded);
    bool IsReady(const std::string& unit) const;
    void Show(const std::string& unit, bool rewarded);
    void BuildOverlay(bool rewarded);
    void BuildBanner(BannerPosition position);
    void UpdateOverlay();
    // Marks an ad whose countdown has run out as completed, granting a rewarded ad's reward.
    void SettleCountdown();
    void ShowCloseButton(bool shown);
    void FinishLoad(const std::string& id, Unit& unit);

    LocalAdNetworkSettings _settings;
    std::mt19937 _random;
    bool _hasKey = false;
    bool _initialising = false;
    double _initDue = 0;
    std::map<std::string, Unit> _units;
    std::deque<std::function<void()>> _events;
    std::optional<Showing> _showing;
    engine::Ref<engine::Node> _overlay;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Node> _closeButton;
    engine::Ref<engine::Button> _bodyButton;
    engine::Ref<engine::Node> _banner;
    std::string _bannerUnit;
};

}  // namespace unbroken

// Reports the purchase and the level-count milestones to the install-attribution service;
// every other analytics call is ignored.
#pragma once

#include <string>

#include "engine/Component.h"
#include "monetisation/AttributionSdk.h"
#include "monetisation/IAnalyticsProvider.h"

namespace unbroken {

class AttributionProvider : public engine::Component, public IAnalyticsProvider {
  public:
    explicit AttributionProvider(AttributionSdk* sdk = nullptr) : _sdk(sdk) {}

    void Initialize() override;
    void LevelStart(const std::string&, const std::string&, int, const std::string&) override {}
    void LevelSkip(const std::string&, const std::string&) override {}
    void LevelFinish(const std::string&, int, int, const std::string&, int, const std::string&, int,
                     const std::string&, int) override {}
    void LevelErrorSkipFinish(const std::string&, const std::string&) override {}
    void TutorialStep(const std::string&, int) override {}
    void TutorialFinish() override {}
    void VideoAdsWatch(const std::string&, const std::string&, const std::string&,
                       const std::string&, bool) override {}
    void Transaction(const std::string& productId, const std::string& currency, float price,
                     const std::string& inappType) override;
    void LevelCompleteCount(int count) override;
    void RateUs(const std::string&, int) override {}
    void VideoAdsStared(const std::string&, const std::string&, const std::string&, bool) override {
    }

    // A price as the invariant culture's general format writes it: shortest round trip, a point.
    static std::string InvariantPrice(float price);

  private:
    AttributionSdk* _sdk;
};

}  // namespace unbroken

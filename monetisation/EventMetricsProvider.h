// Turns analytics calls into the event-analytics service's named events. Every event carries
// "payer" (the no-ads purchase) first and is preceded by a profile update of the same value.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Component.h"
#include "engine/Task.h"
#include "monetisation/EventMetricsSdk.h"
#include "monetisation/IAnalyticsProvider.h"

namespace unbroken {

class EventMetricsProvider : public engine::Component, public IAnalyticsProvider {
  public:
    explicit EventMetricsProvider(EventMetricsSdk* sdk = nullptr) : _sdk(sdk) {}

    void Initialize() override;
    void LevelStart(const std::string& diff, const std::string& levelName, int levelNumber,
                    const std::string& startType) override;
    void LevelSkip(const std::string& diff, const std::string& levelName) override;
    void LevelFinish(const std::string& diff, int progress, int time, const std::string& result,
                     int mistakes, const std::string& levelName, int levelNumber,
                     const std::string& startType, int hint) override;
    void LevelErrorSkipFinish(const std::string& levelName, const std::string& reason) override;
    void TutorialStep(const std::string& stepName, int stepIndex) override;
    void TutorialFinish() override;
    void VideoAdsWatch(const std::string& source, const std::string& adType,
                       const std::string& network, const std::string& result,
                       bool connection) override;
    void Transaction(const std::string& productId, const std::string& currency, float price,
                     const std::string& inappType) override;
    void LevelCompleteCount(int count) override;
    void RateUs(const std::string& showReason, int rateResult) override;
    void VideoAdsStared(const std::string& adType, const std::string& placement,
                        const std::string& result, bool connection) override;

  private:
    using Params = nlohmann::ordered_json;
    static bool Payer();
    // Sends the profile update and the event; params exclude "payer", which goes first.
    void Send(const std::string& name, const Params& params, bool flush);
    engine::Task SetProfileIdWhenReady();

    EventMetricsSdk* _sdk;
};

}  // namespace unbroken

// One outside analytics service as the game reports to it. AnalyticsService hands every call to
// each provider in turn; a provider turns it into its service's events or ignores it.
#pragma once

#include <string>

namespace unbroken {

class IAnalyticsProvider {
  public:
    virtual ~IAnalyticsProvider() = default;

    virtual void Initialize() = 0;
    virtual void LevelStart(const std::string& diff, const std::string& levelName, int levelNumber,
                            const std::string& startType) = 0;
    virtual void LevelSkip(const std::string& diff, const std::string& levelName) = 0;
    virtual void LevelFinish(const std::string& diff, int progress, int time,
                             const std::string& result, int mistakes, const std::string& levelName,
                             int levelNumber, const std::string& startType, int hint) = 0;
    virtual void LevelErrorSkipFinish(const std::string& levelName, const std::string& reason) = 0;
    virtual void TutorialStep(const std::string& stepName, int stepIndex) = 0;
    virtual void TutorialFinish() = 0;
    virtual void VideoAdsWatch(const std::string& source, const std::string& adType,
                               const std::string& network, const std::string& result,
                               bool connection) = 0;
    virtual void Transaction(const std::string& productId, const std::string& currency, float price,
                             const std::string& inappType) = 0;
    virtual void LevelCompleteCount(int count) = 0;
    virtual void RateUs(const std::string& showReason, int rateResult) = 0;
    virtual void VideoAdsStared(const std::string& adType, const std::string& placement,
                                const std::string& result, bool connection) = 0;
};

}  // namespace unbroken

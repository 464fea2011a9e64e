// The game's single entry point for analytics: callers report plain values, the service hands
// them to every registered provider in order. Lives for the whole run; reached through instance.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "monetisation/IAnalyticsProvider.h"

namespace unbroken {

class AnalyticsService : public engine::Component {
  public:
    static AnalyticsService* instance;

    void Awake() override;
    void OnDestroy() override;

    // Providers are called in the order added; the service does not own them.
    void AddProvider(IAnalyticsProvider* provider);
    const std::vector<IAnalyticsProvider*>& Providers() const { return _providers; }

    // Passes on only the milestones 5, 10, 20 and 30 completed levels.
    static void LevelCompleteCount(int totalLevelComplete);

  private:
    std::vector<IAnalyticsProvider*> _providers;
};

}  // namespace unbroken

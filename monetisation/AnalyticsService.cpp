// The service's single instance, its providers and the level-count milestones.
#include "monetisation/AnalyticsService.h"

namespace unbroken {

AnalyticsService* AnalyticsService::instance = nullptr;

void AnalyticsService::Awake() {
    instance = this;
}

void AnalyticsService::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AnalyticsService::AddProvider(IAnalyticsProvider* provider) {
    _providers.push_back(provider);
}

void AnalyticsService::LevelCompleteCount(int totalLevelComplete) {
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
    for (auto* provider : instance->_providers) provider->LevelCompleteCount(totalLevelComplete);
}

}  // namespace unbroken

// The analytics configuration supplied with the build: the event-analytics API key, the
// attribution developer key, the name of the node that receives attribution callbacks and the
// address of the connectivity check. Loaded on first use from "Settings/AnalyticsSettings".
// The keys are credentials: nothing may log or show them.
#pragma once

#include <string>

#include "engine/SettingsAsset.h"

namespace unbroken {

class AnalyticsSettings : public engine::SettingsAsset<AnalyticsSettings> {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/AnalyticsSettings";

    std::string eventMetricsApiKey;
    std::string attributionDevKey;
    std::string attributionCallbackObject = "AnalyticsService";
    // Empty: no check is made and the device counts as offline.
    std::string connectivityCheckUrl;
};

}  // namespace unbroken

extern template class engine::SettingsAsset<unbroken::AnalyticsSettings>;

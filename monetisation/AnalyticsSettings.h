// The analytics configuration supplied with the build: the event-analytics API key, the
// attribution developer key, the name of the node that receives attribution callbacks and the
// address of the connectivity check. Loaded on first use from "Settings/AnalyticsSettings".
// The keys are credentials: nothing may log or show them.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace unbroken {

class AnalyticsSettings {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/AnalyticsSettings";

    std::string eventMetricsApiKey;
    std::string attributionDevKey;
    std::string attributionCallbackObject = "AnalyticsService";
    // Empty: no check is made and the device counts as offline.
    std::string connectivityCheckUrl;

    // The kept settings; a missing or malformed asset gives empty values (the reason is logged
    // without any of the values).
    static const AnalyticsSettings& Instance();
    static void Reset();
    // Throws std::runtime_error naming the field of the wrong type; absent fields keep defaults.
    static AnalyticsSettings FromJson(const nlohmann::json& json);

  private:
    static std::unique_ptr<AnalyticsSettings>& Kept();
};

}  // namespace unbroken

// Loading of the analytics configuration.
#include "monetisation/AnalyticsSettings.h"

#include <stdexcept>

#include "common/JsonField.h"
#include "monetisation/ConfidentialSettings.h"

namespace unbroken {
// Keeps one settings record in a function-local static, filled by the first call to Instance and
// returned by later ones until Reset empties it.
std::unique_ptr<AnalyticsSettings>& AnalyticsSettings::Kept() {
    static std::unique_ptr<AnalyticsSettings> kept;
    return kept;
}

AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::json& json) {
    // The throw is caught by the loader before anything is assigned, so a bad document leaves the
    // record at its defaults.
    if (!json.is_object()) throw std::runtime_error("the top level is not an object");
    AnalyticsSettings s;
    ReadJsonField(json, "eventMetricsApiKey", s.eventMetricsApiKey);
    ReadJsonField(json, "attributionDevKey", s.attributionDevKey);
    ReadJsonField(json, "attributionCallbackObject", s.attributionCallbackObject);
    ReadJsonField(json, "connectivityCheckUrl", s.connectivityCheckUrl);
    return s;
}

const AnalyticsSettings& AnalyticsSettings::Instance() {
    return LoadConfidentialSettings(Kept(), SETTINGS_ASSET_PATH, "Analytics settings");
}

void AnalyticsSettings::Reset() {
    // This destroys the record, so references obtained earlier from Instance dangle; the next
    // Instance call loads the asset again.
    Kept().reset();
}

}  // namespace unbroken

// Loading of the analytics configuration.
#include "monetisation/AnalyticsSettings.h"

#include <stdexcept>

#include "monetisation/ConfidentialSettings.h"

namespace unbroken {
namespace {

void Read(const nlohmann::json& json, const char* name, std::string& into) {
    const auto it = json.find(name);
    if (it == json.end()) return;
    if (!it->is_string())
        throw std::runtime_error(std::string("field \"") + name + "\" is not a text");
    into = it->get<std::string>();
}

}  // namespace

std::unique_ptr<AnalyticsSettings>& AnalyticsSettings::Kept() {
    static std::unique_ptr<AnalyticsSettings> kept;
    return kept;
}

AnalyticsSettings AnalyticsSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::runtime_error("the top level is not an object");
    AnalyticsSettings s;
    Read(json, "eventMetricsApiKey", s.eventMetricsApiKey);
    Read(json, "attributionDevKey", s.attributionDevKey);
    Read(json, "attributionCallbackObject", s.attributionCallbackObject);
    Read(json, "connectivityCheckUrl", s.connectivityCheckUrl);
    return s;
}

const AnalyticsSettings& AnalyticsSettings::Instance() {
    return LoadConfidentialSettings(Kept(), SETTINGS_ASSET_PATH, "Analytics settings");
}

void AnalyticsSettings::Reset() {
    Kept().reset();
}

}  // namespace unbroken

// Loading of the advertising configuration.
#include "monetisation/AdsSettings.h"

#include <stdexcept>

#include "monetisation/ConfidentialSettings.h"

namespace unbroken {
namespace {

// An empty string is accepted, but a number or null is refused. The message names the field and
// leaves out its value, because the reason is logged and the values are credentials.
std::string Field(const nlohmann::json& json, const char* name) {
    const auto it = json.find(name);
    if (it == json.end() || !it->is_string())
        throw std::runtime_error(std::string("field \"") + name + "\" is missing or not a text");
    return it->get<std::string>();
}

}  // namespace

std::unique_ptr<AdsSettings>& AdsSettings::Kept() {
    static std::unique_ptr<AdsSettings> kept;
    return kept;
}

// All five fields are required. The first bad one throws, so a partly filled configuration is
// never returned.
AdsSettings AdsSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::runtime_error("the top level is not an object");
    AdsSettings s;
    s.SdkKey = Field(json, "sdkKey");
    s.InterstitialAdUnitId = Field(json, "interstitialAdUnitId");
    s.RewardedAdUnitId = Field(json, "rewardedAdUnitId");
    s.BannerAdUnitId = Field(json, "bannerAdUnitId");
    s.AdNetworkName = Field(json, "adNetworkName");
    return s;
}

const AdsSettings& AdsSettings::Instance() {
    return LoadConfidentialSettings(Kept(), SETTINGS_ASSET_PATH, "Advertising settings");
}

// Ends the life of the kept object, so references obtained from Instance must not be used
// afterwards.
void AdsSettings::Reset() {
    Kept().reset();
}

}  // namespace unbroken

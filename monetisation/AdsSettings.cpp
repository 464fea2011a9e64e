// Loading of the advertising configuration.
#include "monetisation/AdsSettings.h"

#include <stdexcept>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace unbroken {
namespace {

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
    auto& kept = Kept();
    if (!kept) {
        kept = std::make_unique<AdsSettings>();
        const auto load = engine::Resources::LoadJson(SETTINGS_ASSET_PATH);
        try {
            // A parse error quotes the text around it, which may be a key: name only the file.
            if (!load.value)
                throw std::runtime_error(engine::Resources::Exists(SETTINGS_ASSET_PATH, ".json")
                                             ? "invalid JSON"
                                             : "file not found");
            *kept = FromJson(*load.value);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Advertising settings ") + load.file +
                               " not usable: " + e.what());
        }
    }
    return *kept;
}

void AdsSettings::Reset() {
    Kept().reset();
}

}  // namespace unbroken

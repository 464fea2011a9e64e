// The advertising configuration supplied with the build: the mediation SDK key, the three ad
// unit ids and the network name written into watch reports. Loaded on first use from
// "Settings/AdsSettings". These values are credentials: nothing may log or show them.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace unbroken {

class AdsSettings {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/AdsSettings";

    std::string SdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    std::string AdNetworkName;

    // The kept settings; a missing or malformed asset gives empty values (the reason is logged
    // without any of the values).
    static const AdsSettings& Instance();
    static void Reset();
    // Throws std::runtime_error naming the field that is missing or of the wrong type.
    static AdsSettings FromJson(const nlohmann::json& json);

  private:
    static std::unique_ptr<AdsSettings>& Kept();
};

}  // namespace unbroken

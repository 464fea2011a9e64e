// The advertising configuration supplied with the build: the mediation SDK key, the three ad
// unit ids and the network name written into watch reports. Loaded on first use from
// "Settings/AdsSettings". These values are credentials: nothing may log or show them.
#pragma once

#include <string>

#include "engine/SettingsAsset.h"

namespace unbroken {

class AdsSettings : public engine::SettingsAsset<AdsSettings> {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/AdsSettings";

    std::string SdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string BannerAdUnitId;
    std::string AdNetworkName;
};

}  // namespace unbroken

extern template class engine::SettingsAsset<unbroken::AdsSettings>;

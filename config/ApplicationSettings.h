// The application's own description supplied with the build: version texts, name, the store id
// and the support address. Loaded on first use from "Settings/ApplicationSettings"; the game's
// behaviour reads none of it yet, it is kept with the rest of the configuration for the build.
#pragma once

#include <string>

#include "engine/SettingsAsset.h"

namespace unbroken {

class ApplicationSettings : public engine::SettingsAsset<ApplicationSettings> {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/ApplicationSettings";

    std::string appVersion;
    std::string appVersionCode;
    std::string appName;
    std::string appleAppId;
    std::string supportEmail;
};

}  // namespace unbroken

extern template class engine::SettingsAsset<unbroken::ApplicationSettings>;

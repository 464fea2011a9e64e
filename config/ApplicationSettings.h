// The application's own description supplied with the build: version texts, name, the store id
// and the support address. Loaded on first use from "Settings/ApplicationSettings"; the game's
// behaviour reads none of it yet, it is kept with the rest of the configuration for the build.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace unbroken {

class ApplicationSettings {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/ApplicationSettings";

    std::string appVersion;
    std::string appVersionCode;
    std::string appName;
    std::string appleAppId;
    std::string supportEmail;

    // The kept instance; empty texts when the asset is missing or malformed (logged once).
    static const ApplicationSettings& Instance();
    static void Reset();
    // Throws std::runtime_error naming a field that is not a text.
    static std::unique_ptr<ApplicationSettings> FromJson(const nlohmann::json& json);

  private:
    static std::unique_ptr<ApplicationSettings>& Kept();
};

}  // namespace unbroken

// The application's own identity as shipped with the build: version texts, name, the store
// application id and the support address. Read once from "Settings/ApplicationSettings".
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

    // The kept instance, loaded on first use; null when the asset is missing or malformed (the
    // reason is logged), and the next use tries again.
    static ApplicationSettings* Instance();
    static void Reset();
    // Absent fields stay empty; throws std::runtime_error naming a field that is not a string.
    static std::unique_ptr<ApplicationSettings> FromJson(const nlohmann::json& json);

  private:
    static std::unique_ptr<ApplicationSettings>& Kept();
};

}  // namespace unbroken

// Loading of the application's identity asset.
#include "flow/ApplicationSettings.h"

#include <stdexcept>

#include "engine/SettingsAsset.h"

namespace unbroken {
namespace {

// Builds the settings from JSON text fields, treating null like an absent field, and keeps one
// instance that Instance loads and Reset drops.
void ReadText(const nlohmann::json& j, const char* name, std::string& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string())
        throw std::runtime_error(std::string("field '") + name + "': not a string");
    out = it->get<std::string>();
}

}  // namespace

// Returned by reference so that the loader can fill the same slot that Reset empties.
std::unique_ptr<ApplicationSettings>& ApplicationSettings::Kept() {
    static std::unique_ptr<ApplicationSettings> kept;
    return kept;
}

ApplicationSettings* ApplicationSettings::Instance() {
    return engine::LoadSettingsAsset(Kept(), SETTINGS_ASSET_PATH, "ApplicationSettings");
}

// Pointers obtained earlier from Instance() dangle after this.
void ApplicationSettings::Reset() {
    Kept().reset();
}

// A wrongly typed field throws before anything is returned, so no half-read settings get out.
// Unknown keys are ignored.
std::unique_ptr<ApplicationSettings> ApplicationSettings::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("settings must be a JSON object");
    auto s = std::make_unique<ApplicationSettings>();
    ReadText(j, "appVersion", s->appVersion);
    ReadText(j, "appVersionCode", s->appVersionCode);
    ReadText(j, "appName", s->appName);
    ReadText(j, "appleAppId", s->appleAppId);
    ReadText(j, "supportEmail", s->supportEmail);
    return s;
}

}  // namespace unbroken

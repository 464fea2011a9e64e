// Loading of the application description.
#include "config/ApplicationSettings.h"

#include <stdexcept>

#include "common/JsonField.h"
#include "config/ConfigAsset.h"

namespace unbroken {

// Holds one record in a function-local static pointer, which Instance fills through
// LoadConfigAsset and Reset empties. FromJson turns the parsed asset into a new record and leaves
// the kept one alone.
std::unique_ptr<ApplicationSettings>& ApplicationSettings::Kept() {
    static std::unique_ptr<ApplicationSettings> kept;
    return kept;
}

const ApplicationSettings& ApplicationSettings::Instance() {
    return LoadConfigAsset(Kept(), SETTINGS_ASSET_PATH, "ApplicationSettings");
}

// Destroys the record, so references obtained from Instance before this call must not be used
// afterwards.
void ApplicationSettings::Reset() {
    Kept().reset();
}

std::unique_ptr<ApplicationSettings> ApplicationSettings::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) throw std::runtime_error("the top level is not an object");
    auto s = std::make_unique<ApplicationSettings>();
    // An absent or null field leaves its text empty.
    ReadJsonField(json, "appVersion", s->appVersion);
    ReadJsonField(json, "appVersionCode", s->appVersionCode);
    ReadJsonField(json, "appName", s->appName);
    ReadJsonField(json, "appleAppId", s->appleAppId);
    ReadJsonField(json, "supportEmail", s->supportEmail);
    return s;
}

}  // namespace unbroken

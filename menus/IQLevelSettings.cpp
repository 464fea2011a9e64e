// Loading of the IQ rank table from its JSON asset.
#include "menus/IQLevelSettings.h"

#include <stdexcept>

#include "common/JsonField.h"
#include "engine/SettingsAsset.h"

namespace unbroken {
using nlohmann::json;

// Builds the rank table from JSON and holds the single kept instance in a function-local static
// that loading and resetting share. Parsing fills a fresh object and throws on the first bad
// entry, so a half-read table is never returned.
std::unique_ptr<IQLevelSettings>& IQLevelSettings::Kept() {
    static std::unique_ptr<IQLevelSettings> kept;
    return kept;
}

IQLevelSettings* IQLevelSettings::Instance() {
    return engine::LoadSettingsAsset(Kept(), SETTINGS_ASSET_PATH, "IQLevelSettings");
}

void IQLevelSettings::Reset() {
    // Destroys the ranks as well, so row pointers and table references obtained earlier dangle
    // after this call.
    Kept().reset();
}

std::unique_ptr<IQLevelSettings> IQLevelSettings::FromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("settings must be a JSON object");
    auto s = std::make_unique<IQLevelSettings>();
    ReadJsonField(j, "levelNumberText", s->levelNumberText);
    ReadJsonField(j, "levelDescriptionText", s->levelDescriptionText);
    ReadJsonField(j, "levelRequirementText", s->levelRequirementText);
    ReadJsonField(j, "levelsToNextIQLevelText", s->levelsToNextIQLevelText);
    auto it = j.find("data");
    if (it == j.end() || !it->is_array() || it->empty())
        throw std::runtime_error("field 'data': needs at least one rank");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        if (!entry.is_object())
            throw std::runtime_error("field 'data[" + std::to_string(i) + "]': not an object");
        // Only the name, requirement and picture come from the entry; the index and format ids
        // keep their defaults until the presenter loads its rows.
        IQLevelData rank;
        ReadJsonField(entry, "levelName", rank.levelName);
        ReadJsonField(entry, "requirementLevelNumber", rank.requirementLevelNumber);
        ReadJsonField(entry, "levelSprite", rank.levelSprite);
        // The rank search stops at the first requirement not yet met, so a table that goes down
        // would hide the ranks after the drop.
        if (!s->data.empty() && rank.requirementLevelNumber < s->data.back().requirementLevelNumber)
            throw std::runtime_error("field 'data[" + std::to_string(i) +
                                     "]': requirement lower than the rank before");
        // Equal requirements pass the check above: 0, 5, 5 is accepted, while 0, 5, 4 throws at
        // index 2.
        s->data.push_back(std::move(rank));
    }
    return s;
}

}  // namespace unbroken

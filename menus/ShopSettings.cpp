// Loading of the shop's rows from their JSON asset.
#include "menus/ShopSettings.h"

#include <stdexcept>
#include <string>

#include "common/JsonField.h"
#include "engine/SettingsAsset.h"

namespace unbroken {
namespace {

using nlohmann::json;

// An enumeration stored as its number; a number outside the enumeration is refused.
template <typename E>
void ReadEnum(const json& j, const std::string& field, const char* name, int last, E& out) {
    int value = static_cast<int>(out);
    ReadJsonField(j, name, value, field);
    if (value < 0 || value > last)
        throw std::runtime_error("field '" + field + "." + name + "': " + std::to_string(value) +
                                 " is not one of 0 to " + std::to_string(last));
    out = static_cast<E>(value);
}

}  // namespace

std::unique_ptr<ShopSettings>& ShopSettings::Kept() {
    static std::unique_ptr<ShopSettings> kept;
    return kept;
}

ShopSettings* ShopSettings::Instance() {
    return engine::LoadSettingsAsset(Kept(), SETTINGS_ASSET_PATH, "ShopSettings");
}

void ShopSettings::Reset() {
    Kept().reset();
}

std::unique_ptr<ShopSettings> ShopSettings::FromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("settings must be a JSON object");
    auto s = std::make_unique<ShopSettings>();
    auto it = j.find("data");
    if (it == j.end() || it->is_null()) return s;
    if (!it->is_array()) throw std::runtime_error("field 'data': not an array");
    for (size_t i = 0; i < it->size(); ++i) {
        const json& entry = (*it)[i];
        const std::string field = "data[" + std::to_string(i) + "]";
        if (!entry.is_object()) throw std::runtime_error("field '" + field + "': not an object");
        ShopItemData row;
        ReadEnum(entry, field, "leftIconType", 1, row.leftIconType);
        ReadEnum(entry, field, "rightIconType", 1, row.rightIconType);
        ReadJsonField(entry, "isDescriptionLocalized", row.isDescriptionLocalized, field);
        ReadJsonField(entry, "itemDescription", row.itemDescription, field);
        ReadJsonField(entry, "itemDetail", row.itemDetail, field);
        ReadJsonField(entry, "isRightTextLocalized", row.isRightTextLocalized, field);
        ReadJsonField(entry, "shopId", row.shopId, field);
        ReadEnum(entry, field, "strokeType", 1, row.strokeType);
        if (entry.contains("descriptionColor") && !entry["descriptionColor"].is_null()) {
            engine::Color color;
            ReadJsonField(entry, "descriptionColor", color, field);
            row.descriptionColor = color;
        }
        s->data.push_back(std::move(row));
    }
    return s;
}

}  // namespace unbroken

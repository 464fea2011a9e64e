// Loading of the shop's rows from their JSON asset.
#include "menus/ShopSettings.h"

#include <stdexcept>
#include <string>

#include "engine/SettingsAsset.h"

namespace unbroken {
namespace {

using nlohmann::json;

template <typename T>
void Read(const json& j, const std::string& field, const char* name, T& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    try {
        out = it->get<T>();
    } catch (const std::exception& e) {
        throw std::runtime_error("field '" + field + "." + name + "': " + e.what());
    }
}

// An enumeration stored as its number; a number outside the enumeration is refused.
template <typename E>
void ReadEnum(const json& j, const std::string& field, const char* name, int last, E& out) {
    int value = static_cast<int>(out);
    Read(j, field, name, value);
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
        Read(entry, field, "isDescriptionLocalized", row.isDescriptionLocalized);
        Read(entry, field, "itemDescription", row.itemDescription);
        Read(entry, field, "isRightTextLocalized", row.isRightTextLocalized);
        Read(entry, field, "shopId", row.shopId);
        ReadEnum(entry, field, "strokeType", 1, row.strokeType);
        Read(entry, field, "descriptionColor", row.descriptionColor);
        s->data.push_back(std::move(row));
    }
    return s;
}

}  // namespace unbroken

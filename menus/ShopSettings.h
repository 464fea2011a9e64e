// The shop's rows, read once from "Settings/ShopSettings".
#pragma once

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "menus/ShopItemData.h"

namespace unbroken {

class ShopSettings {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/ShopSettings";

    std::vector<ShopItemData> data;  // in the order the shop shows them

    // The kept instance, loaded on first use; null when the asset is missing or malformed (the
    // reason is logged).
    static ShopSettings* Instance();
    static void Reset();
    // Throws std::runtime_error naming the bad field.
    static std::unique_ptr<ShopSettings> FromJson(const nlohmann::json& json);

  private:
    static std::unique_ptr<ShopSettings>& Kept();
};

}  // namespace unbroken

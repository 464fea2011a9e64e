// The shop's rows, read once from "Settings/ShopSettings".
#pragma once

#include <vector>

#include "engine/SettingsAsset.h"
#include "menus/ShopItemData.h"

namespace unbroken {

class ShopSettings : public engine::SettingsAsset<ShopSettings> {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/ShopSettings";

    std::vector<ShopItemData> data;  // in the order the shop shows them
};

}  // namespace unbroken

extern template class engine::SettingsAsset<unbroken::ShopSettings>;

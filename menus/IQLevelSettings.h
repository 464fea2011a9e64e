// The IQ rank table and its text formats, read once from "Settings/IQLevelSettings".
#pragma once

#include <string>
#include <vector>

#include "engine/SettingsAsset.h"
#include "menus/IQLevelData.h"

namespace unbroken {

class IQLevelSettings : public engine::SettingsAsset<IQLevelSettings> {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/IQLevelSettings";

    std::string levelNumberText;
    std::string levelDescriptionText;
    std::string levelRequirementText;
    std::string levelsToNextIQLevelText;
    // Lowest rank first; never empty in a file that is read (empty when the defaults stand in).
    std::vector<IQLevelData> data;
};

}  // namespace unbroken

extern template class engine::SettingsAsset<unbroken::IQLevelSettings>;

// The IQ rank table and its text formats, read once from "Settings/IQLevelSettings".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "menus/IQLevelData.h"

namespace unbroken {

class IQLevelSettings {
  public:
    static constexpr const char* SETTINGS_ASSET_PATH = "Settings/IQLevelSettings";

    std::string levelNumberText;
    std::string levelDescriptionText;
    std::string levelRequirementText;
    std::string levelsToNextIQLevelText;
    std::vector<IQLevelData> data;  // lowest rank first, never empty

    // The kept instance, loaded on first use; null when the asset is missing or malformed (the
    // reason is logged).
    static IQLevelSettings* Instance();
    static void Reset();
    // Throws std::runtime_error naming what is wrong: no ranks, a bad field, requirements that
    // go down.
    static std::unique_ptr<IQLevelSettings> FromJson(const nlohmann::json& json);

  private:
    static std::unique_ptr<IQLevelSettings>& Kept();
};

}  // namespace unbroken

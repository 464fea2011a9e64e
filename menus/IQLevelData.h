// One IQ rank of the configured table: its name, picture and the completed levels that reach it.
// The format ids are copied in from the settings by the presenter.
#pragma once

#include <string>

#include "menus/AbstractScrollableItemData.h"

namespace unbroken {

struct IQLevelData : AbstractScrollableItemData {
    int levelIdx = 0;
    std::string levelNumberText;
    std::string levelName;
    int requirementLevelNumber = 0;
    std::string levelDescription;
    std::string levelRequirement;
    std::string levelSprite;
};

}  // namespace unbroken

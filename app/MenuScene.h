// The main menu screen and its panels, built hidden under the screens node.
#pragma once

#include "engine/Node.h"

namespace unbroken {

class MenuWindow;

// Template names of the rank list's and the shop's rows.
inline constexpr const char* RankCellTemplate = "IQLevelCollectionItem";
inline constexpr const char* ShopCellTemplate = "ShopCollectionItem";

MenuWindow& BuildMenuWindow(engine::Node& screens);

}  // namespace unbroken

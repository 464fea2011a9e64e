// One row of the shop: what it sells (the no-ads product, another product, or a rewarded video
// when the id is empty) and how it looks.
#pragma once

#include <optional>
#include <string>

#include "engine/Color.h"
#include "menus/AbstractScrollableItemData.h"

namespace unbroken {

struct ShopItemData : AbstractScrollableItemData {
    enum class LeftIcon { Hint = 0, NoAds = 1 };
    enum class RightIcon { Free = 0, Price = 1 };
    enum class Stroke { Free = 0, Paid = 1 };

    LeftIcon leftIconType = LeftIcon::Hint;
    RightIcon rightIconType = RightIcon::Free;
    bool isDescriptionLocalized = false;
    std::string itemDescription;  // a string id when isDescriptionLocalized, else the text
    std::string itemDetail;       // string id of a smaller line under it; empty: none
    bool isRightTextLocalized = false;
    std::string shopId;  // "noads", another product id, or empty for the rewarded video
    Stroke strokeType = Stroke::Free;
    // None: the description keeps the ink of the current colour scheme, readable in both; a
    // fixed colour suits one scheme only.
    std::optional<engine::Color> descriptionColor;
};

}  // namespace unbroken

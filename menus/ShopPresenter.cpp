// Shop rows from the settings asset.
#include "menus/ShopPresenter.h"

#include "menus/ShopSettings.h"

namespace unbroken {

std::vector<AbstractScrollableItemData*> ShopPresenter::LoadData() {
    std::vector<AbstractScrollableItemData*> rows;
    if (ShopSettings* settings = ShopSettings::Instance())
        for (ShopItemData& row : settings->data) rows.push_back(&row);
    return rows;
}

}  // namespace unbroken

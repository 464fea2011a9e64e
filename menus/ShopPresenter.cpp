// Shop rows from the settings asset.
#include "menus/ShopPresenter.h"

#include "menus/ShopSettings.h"
#include "monetisation/InAppManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"

namespace unbroken {

// Hands the list pointers into the settings' own rows, not copies, so that vector must not be
// resized while the list uses them; the filter reads the profile anew at each call.
std::vector<AbstractScrollableItemData*> ShopPresenter::LoadData() {
    std::vector<AbstractScrollableItemData*> rows;
    for (ShopItemData& row : ShopSettings::Instance().data)
        if (!Bought(row)) rows.push_back(&row);
    return rows;
}

// Without a loaded profile nothing counts as bought.
bool ShopPresenter::Bought(const ShopItemData& row) {
    return row.shopId == InAppManager::NoAds && UserDBManager::user &&
           UserDBManager::user->Current().disableAds;
}

}  // namespace unbroken

// The shop list's rows: those of the shop settings, in order, without an offer already bought
// (the no-ads row once ads are off), so the list closes up where it was.
#pragma once

#include "menus/AbstractScrollablePresenter.h"

namespace unbroken {

struct ShopItemData;

class ShopPresenter : public AbstractScrollablePresenter {
  public:
    std::vector<AbstractScrollableItemData*> LoadData() override;
    static bool Bought(const ShopItemData& row);
};

}  // namespace unbroken

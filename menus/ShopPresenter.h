// The shop list's rows: those of the shop settings, in order.
#pragma once

#include "menus/AbstractScrollablePresenter.h"

namespace unbroken {

class ShopPresenter : public AbstractScrollablePresenter {
  public:
    std::vector<AbstractScrollableItemData*> LoadData() override;
};

}  // namespace unbroken

// Supplies the rows of a presenter-driven scroll list; the rows stay owned by whoever keeps them
// (a settings asset, for the rank list).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "menus/AbstractScrollableItemData.h"

namespace unbroken {

class AbstractScrollablePresenter : public engine::Component {
  public:
    virtual std::vector<AbstractScrollableItemData*> LoadData() { return {}; }
};

}  // namespace unbroken

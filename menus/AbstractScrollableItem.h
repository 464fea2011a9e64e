// A recyclable cell of a presenter-driven scroll list; the list hands it its row's data.
#pragma once

#include "engine/Component.h"
#include "menus/AbstractScrollableItemData.h"

namespace unbroken {

class AbstractScrollableItem : public engine::Component {
  public:
    virtual void SetData(AbstractScrollableItemData* data) { (void)data; }
};

}  // namespace unbroken

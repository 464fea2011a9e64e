// A recyclable cell of the level list; the list fills it with a row's data.
#pragma once

#include "engine/Component.h"
#include "menus/BaseCollectionData.h"

namespace unbroken {

class BaseCollectionItem : public engine::Component {
  public:
    // `instant` asks for pictures at once rather than in the background.
    virtual void SetData(const BaseCollectionData* data, bool instant) {
        (void)data;
        (void)instant;
    }
};

}  // namespace unbroken

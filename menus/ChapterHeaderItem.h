// The cell of a chapter's header row: the chapter's number and name.
#pragma once

#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "menus/BaseCollectionItem.h"

namespace unbroken {

class ChapterHeaderItem : public BaseCollectionItem {
  public:
    engine::Ref<engine::Text> title;

    void SetData(const BaseCollectionData* data, bool instant) override;
};

}  // namespace unbroken

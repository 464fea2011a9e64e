// One row of the level list: makes its level cells from a template on first use, side by side,
// and gives each the entry of its column; a column without an entry is hidden.
#pragma once

#include <string>

#include "menus/BaseCollectionItem.h"

namespace unbroken {

class LevelGroupItem : public BaseCollectionItem {
  public:
    std::string levelCollectionItemTemplate;  // registered template of a level cell
    float cellGap = 0;                        // between the columns and above and below cells

    void SetData(const BaseCollectionData* baseDatas, bool instant) override;
};

}  // namespace unbroken

// One row of the level list: up to CollectionScroller::CountInRow level entries.
#pragma once

#include <vector>

#include "menus/BaseCollectionData.h"
#include "menus/LevelCollectionData.h"

namespace unbroken {

class LevelGroupCollectionData : public BaseCollectionData {
  public:
    std::vector<LevelCollectionData> levelCollectionDatas;
};

}  // namespace unbroken

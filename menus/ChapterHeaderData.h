// A row of the level list that opens a chapter.
#pragma once

#include "menus/BaseCollectionData.h"

namespace unbroken {

class ChapterHeaderData : public BaseCollectionData {
  public:
    int chapter = 1;
};

}  // namespace unbroken

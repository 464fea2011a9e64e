// One row of the level list: makes its level cells from a template on first use, side by side,
// and gives each the entry of its column; a column without an entry is hidden. In a wide window
// the cells keep a largest width and the row's cells stay together about its centre.
#pragma once

#include <string>

#include "menus/BaseCollectionItem.h"

namespace unbroken {

class LevelGroupItem : public BaseCollectionItem {
  public:
    std::string levelCollectionItemTemplate;  // registered template of a level cell
    float cellGap = 0;                        // between the columns and above and below cells
    float maxCellWidth = 0;                   // a cell's largest width; 0 shares the row out

    void SetData(const BaseCollectionData* baseDatas, bool instant) override;
    void LateUpdate() override;

  private:
    // Places the cells across the row's present width.
    void Layout();
    float _laidOutWidth = -1;
};

}  // namespace unbroken

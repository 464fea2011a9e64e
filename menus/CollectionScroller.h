// The level list's data source: builds a header for each chapter and the rows of two level
// entries (a chapter starts a row of its own) from the play order and the
// completed levels (plus one entry for the levels to come) and fills the scroll list's cells.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/ScrollList.h"
#include "menus/BaseCollectionData.h"

namespace unbroken {

class CollectionScroller : public engine::Component, public engine::ScrollListDataSource {
  public:
    static constexpr int CountInRow = 2;
    // Cells filled this soon after a load or an opening show their pictures at once.
    static constexpr double InstantFillSeconds = 1;

    engine::Ref<engine::ScrollList> scroller;
    std::string LevelGroupItemTemplate;  // registered template of a row of levels
    std::string ComingSoonTemplate;      // registered template of a coming-soon row
    std::string ChapterHeaderTemplate;   // registered template of a chapter's header row
    int levelSize = 300;                 // height of a row of levels
    int comingSoonSize = 100;            // height of any other row
    double loadTime = 0;                 // game clock of the last load or opening

    // Follows the game controller's level-list changes from the moment it exists.
    CollectionScroller();

    // Rebuilds the rows and reloads the scroll list scrolled to the start.
    void LoadData();
    // Appends the rows of every level and the entry after the last one.
    void AddData();
    const std::vector<std::unique_ptr<BaseCollectionData>>& data() const { return _data; }
    // The chapter headers among the first `dataIndex` rows.
    int HeadersBefore(int dataIndex) const;
    // The row to scroll to for the `levelRow`-th row of levels (from 0): its chapter's header
    // when it opens a chapter.
    int DataIndexOfLevelRow(int levelRow) const;

    int GetNumberOfCells(engine::ScrollList& scroller) override;
    float GetCellViewSize(engine::ScrollList& scroller, int dataIndex) override;
    engine::Node* GetCellView(engine::ScrollList& scroller, int dataIndex, int cellIndex) override;

    // Opening the list restarts the time in which cells show their pictures at once.
    void OnEnable() override;
    void OnDestroy() override;

  private:
    engine::Subscription<> _listChanged;
    std::vector<std::unique_ptr<BaseCollectionData>> _data;
};

}  // namespace unbroken

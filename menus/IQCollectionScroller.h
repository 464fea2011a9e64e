// The data source of a presenter-driven scroll list: the presenter gives the rows, every row has
// the same height, and each visible row gets a recycled cell of one template. The IQ rank list
// and the shop both use it, each with its own presenter and cell.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/ScrollList.h"
#include "menus/AbstractScrollableItemData.h"
#include "menus/AbstractScrollablePresenter.h"

namespace unbroken {

class IQCollectionScroller : public engine::Component, public engine::ScrollListDataSource {
  public:
    engine::Ref<engine::ScrollList> scroller;
    std::string viewTemplate;  // registered template whose root carries an AbstractScrollableItem
    engine::Ref<AbstractScrollablePresenter> presenter;
    int levelSize = 300;  // every row's height

    // Takes the rows from the presenter and reloads the list scrolled to the start.
    void LoadData();
    // Only refreshes the rows from the presenter.
    void AddData();
    const std::vector<AbstractScrollableItemData*>& data() const { return _data; }

    int GetNumberOfCells(engine::ScrollList& scroller) override;
    float GetCellViewSize(engine::ScrollList& scroller, int dataIndex) override;
    engine::Node* GetCellView(engine::ScrollList& scroller, int dataIndex, int cellIndex) override;

    void OnDestroy() override;

  private:
    std::vector<AbstractScrollableItemData*> _data;  // owned by what the presenter reads
};

}  // namespace unbroken

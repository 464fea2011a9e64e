// Rows from the presenter, cells from the template.
#include "menus/IQCollectionScroller.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "menus/AbstractScrollableItem.h"

namespace unbroken {

// Feeds a scroll list with a presenter's rows. Loading registers this object as the list's data
// source, fetches the row pointers and only then reloads, because the list's callbacks count and
// index the stored vector. Fetching alone changes that vector without telling the list.
void IQCollectionScroller::LoadData() {
    if (scroller) scroller->dataSource = this;
    AddData();
    if (scroller) scroller->ReloadData(0);
}

void IQCollectionScroller::AddData() {
    _data = presenter ? presenter->LoadData() : std::vector<AbstractScrollableItemData*>{};
}

int IQCollectionScroller::GetNumberOfCells(engine::ScrollList&) {
    return static_cast<int>(_data.size());
}

float IQCollectionScroller::GetCellViewSize(engine::ScrollList&, int) {
    return static_cast<float>(levelSize);
}

engine::Node* IQCollectionScroller::GetCellView(engine::ScrollList& list, int dataIndex, int) {
    engine::Node* cell = list.GetCellView(viewTemplate);
    auto* item = cell ? cell->GetComponent<AbstractScrollableItem>() : nullptr;
    if (item) {
        cell->name = "[Item] " + std::to_string(dataIndex);
        item->SetData(_data.at(dataIndex));
    } else {
        engine::Log::Error(node().name + " GetCellView cellView is null");
    }
    if (cell) cell->SetActive(true);
    return cell;
}

// Clears the link only while the list still points here, so a data source assigned later by other
// code is kept.
void IQCollectionScroller::OnDestroy() {
    if (scroller && scroller->dataSource == this) scroller->dataSource = nullptr;
}

}  // namespace unbroken

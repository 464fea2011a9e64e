// Rows of the level list and the cells that show them.
#include "menus/CollectionScroller.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "flow/GameController.h"
#include "menus/ComingSoonCollectionData.h"
#include "menus/ComingSoonCollectionItem.h"
#include "menus/LevelGroupCollectionData.h"
#include "menus/LevelGroupItem.h"
#include "menus/LevelListProgress.h"

namespace unbroken {
namespace {

double GameClock() {
    auto* engine = engine::Engine::Current();
    return engine ? engine->time.time : 0;
}

}  // namespace

// The handler captures `this`, so the subscription is a member and shares the object's lifetime. A
// change rebuilds the rows even while the list is inactive.
CollectionScroller::CollectionScroller()
    : _listChanged(GameController::onLevelListChanged, [this] { LoadData(); }) {}

void CollectionScroller::OnEnable() {
    loadTime = GameClock();
}

// The order matters: the clock restarts first so the cells filled by this reload count as fresh,
// the old rows go because `AddData` only appends, and the source is set before `ReloadData` asks
// it for cells. Without a scroller the rows are still rebuilt.
void CollectionScroller::LoadData() {
    loadTime = GameClock();
    if (scroller) scroller->dataSource = this;
    _data.clear();
    AddData();
    if (scroller) scroller->ReloadData(0);
}

void CollectionScroller::AddData() {
    const int levels = LevelListProgress::LevelCount();
    auto row = std::make_unique<LevelGroupCollectionData>();
    // The bound is inclusive to add the entry after the last level. Four levels give entries 1 to
    // 5 in rows (1, 2), (3, 4) and (5); with no levels there is still one row holding entry 1.
    for (int i = 0; i <= levels; ++i) {
        // A full row is stored only when another entry needs space, so the last row, full or not,
        // is left for the push after the loop.
        if (static_cast<int>(row->levelCollectionDatas.size()) == CountInRow) {
            _data.push_back(std::move(row));
            row = std::make_unique<LevelGroupCollectionData>();
        }
        LevelCollectionData entry;
        entry.levelNumber = i + 1;
        if (const auto record = LevelListProgress::CompletionAt(i + 1)) {
            entry.time = record->time;
            entry.error = record->error;
        }
        // Either a positive time or a non-empty error text marks the level as complete; a record
        // with neither still shows as not complete.
        entry.isComplete = entry.time > 0 || !entry.error.empty();
        row->levelCollectionDatas.push_back(std::move(entry));
    }
    if (!row->levelCollectionDatas.empty()) _data.push_back(std::move(row));
}

int CollectionScroller::GetNumberOfCells(engine::ScrollList&) {
    return static_cast<int>(_data.size());
}

// Uses the same row type test as `GetCellView`, so a new row kind needs a branch in both. An index
// outside the rows throws through `at`.
float CollectionScroller::GetCellViewSize(engine::ScrollList&, int dataIndex) {
    const bool levels = dynamic_cast<const LevelGroupCollectionData*>(_data.at(dataIndex).get());
    return static_cast<float>(levels ? levelSize : comingSoonSize);
}

engine::Node* CollectionScroller::GetCellView(engine::ScrollList& list, int dataIndex, int) {
    const BaseCollectionData* row = _data.at(dataIndex).get();
    engine::Node* cell = nullptr;
    if (dynamic_cast<const LevelGroupCollectionData*>(row)) {
        cell = list.GetCellView(LevelGroupItemTemplate);
        if (!cell) return nullptr;
        cell->name = "[Level] " + std::to_string(dataIndex);
        // With a load at 10.0 s, a cell filled at 10.8 s gets its pictures at once, and one
        // scrolled into view at 11.5 s does not.
        if (auto* item = cell->GetComponent<LevelGroupItem>())
            item->SetData(row, GameClock() - loadTime <= InstantFillSeconds);
    } else if (dynamic_cast<const ComingSoonCollectionData*>(row)) {
        cell = list.GetCellView(ComingSoonTemplate);
        if (!cell) return nullptr;
        if (auto* item = cell->GetComponent<ComingSoonCollectionItem>())
            item->SetData(nullptr, true);
    }
    if (cell) cell->SetActive(true);
    return cell;
}

// The list is released only if it still points here, so a source set by someone else in the
// meantime is kept.
void CollectionScroller::OnDestroy() {
    if (scroller && scroller->dataSource == this) scroller->dataSource = nullptr;
}

}  // namespace unbroken

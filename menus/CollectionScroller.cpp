// Rows of the level list and the cells that show them.
#include "menus/CollectionScroller.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "flow/GameController.h"
#include "menus/ChapterHeaderData.h"
#include "menus/ChapterHeaderItem.h"
#include "menus/Chapters.h"
#include "menus/ComingSoonCollectionData.h"
#include "menus/ComingSoonCollectionItem.h"
#include "menus/LevelGroupCollectionData.h"
#include "menus/LevelGroupItem.h"
#include "menus/LevelListProgress.h"

namespace unbroken {
namespace {

// Turns the play order into a flat list of rows, chapter headers and groups of level entries, and
// fills a cell for an index the scroll list asks about. LoadData rebuilds the rows before it
// reloads the list, so a row index means nothing after the next rebuild. HeadersBefore and
// DataIndexOfLevelRow convert between those indices and the count of level rows without headers.
// OnEnable and LoadData stamp loadTime, which GetCellView compares with the game clock to choose
// instant or background pictures.
double GameClock() {
    auto* engine = engine::Engine::Current();
    return engine ? engine->time.time : 0;
}

}  // namespace

CollectionScroller::CollectionScroller()
    : _listChanged(GameController::onLevelListChanged, [this] { LoadData(); }) {}

void CollectionScroller::OnEnable() {
    loadTime = GameClock();
}

// A missing scroll list does not stop the rows from being rebuilt. The source is set and the rows
// are complete before the reload, so the list does not start again on old ones.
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
    // The loop runs one step past the last level to make the entry for the levels to come, which
    // joins the last chapter without a header. With five levels and chapters of three the rows
    // are: header 1, {1, 2}, {3}, header 2, {4, 5}, {6}.
    for (int i = 0; i <= levels; ++i) {
        // A chapter starts a row of its own under its header.
        const bool opensChapter =
            i < levels && chapters::FirstPosition(chapters::Of(i + 1)) == i + 1;
        if (static_cast<int>(row->levelCollectionDatas.size()) == CountInRow ||
            (opensChapter && !row->levelCollectionDatas.empty())) {
            _data.push_back(std::move(row));
            row = std::make_unique<LevelGroupCollectionData>();
        }
        if (opensChapter) {
            auto header = std::make_unique<ChapterHeaderData>();
            header->chapter = chapters::Of(i + 1);
            _data.push_back(std::move(header));
        }
        LevelCollectionData entry;
        entry.levelNumber = i + 1;
        if (const auto record = LevelListProgress::CompletionAt(i + 1)) {
            entry.time = record->time;
            entry.error = record->error;
        }
        // Having a record is not enough: one with zero time and no error text leaves the entry
        // uncompleted.
        entry.isComplete = entry.time > 0 || !entry.error.empty();
        row->levelCollectionDatas.push_back(std::move(entry));
    }
    // The loop pushes a row when the next entry needs room, so the last row is still waiting here.
    if (!row->levelCollectionDatas.empty()) _data.push_back(std::move(row));
}

int CollectionScroller::GetNumberOfCells(engine::ScrollList&) {
    return static_cast<int>(_data.size());
}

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
        // Named by their place among the rows of levels, so a path to a card does not move when
        // chapter headers come before it.
        cell->name = "[Level] " + std::to_string(dataIndex - HeadersBefore(dataIndex));
        // The age of the load is taken per cell, so cells scrolled in after InstantFillSeconds
        // load their pictures in the background.
        if (auto* item = cell->GetComponent<LevelGroupItem>())
            item->SetData(row, GameClock() - loadTime <= InstantFillSeconds);
    } else if (const auto* header = dynamic_cast<const ChapterHeaderData*>(row)) {
        cell = list.GetCellView(ChapterHeaderTemplate);
        if (!cell) return nullptr;
        cell->name = "[Chapter] " + std::to_string(header->chapter);
        if (auto* item = cell->GetComponent<ChapterHeaderItem>()) item->SetData(row, true);
    } else if (dynamic_cast<const ComingSoonCollectionData*>(row)) {
        cell = list.GetCellView(ComingSoonTemplate);
        if (!cell) return nullptr;
        if (auto* item = cell->GetComponent<ComingSoonCollectionItem>())
            item->SetData(nullptr, true);
    }
    if (cell) cell->SetActive(true);
    return cell;
}

int CollectionScroller::HeadersBefore(int dataIndex) const {
    int headers = 0;
    for (int i = 0; i < dataIndex && i < static_cast<int>(_data.size()); ++i)
        headers += dynamic_cast<const ChapterHeaderData*>(_data[i].get()) != nullptr;
    return headers;
}

// For rows header, L, L, header, L, level row 1 gives index 2, while level row 2 is found at index
// 4 and gives 3, its header. A level row past the end gives 0, the start of the list.
int CollectionScroller::DataIndexOfLevelRow(int levelRow) const {
    for (int i = 0, rows = 0; i < static_cast<int>(_data.size()); ++i) {
        if (!dynamic_cast<const LevelGroupCollectionData*>(_data[i].get())) continue;
        if (rows++ < levelRow) continue;
        // A chapter's first row is shown with its header above it.
        const bool headed = i > 0 && dynamic_cast<const ChapterHeaderData*>(_data[i - 1].get());
        return headed ? i - 1 : i;
    }
    return 0;
}

// The list may have been given another source since, and that one must stay.
void CollectionScroller::OnDestroy() {
    if (scroller && scroller->dataSource == this) scroller->dataSource = nullptr;
}

}  // namespace unbroken

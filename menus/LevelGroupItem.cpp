// Filling a row of level cells.
#include "menus/LevelGroupItem.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "menus/CollectionScroller.h"
#include "menus/LevelCollectionItem.h"
#include "menus/LevelGroupCollectionData.h"

namespace unbroken {

// Fills one row of the level list, creating its cells on the first call and reusing them
// afterwards. Each call lays the cells out and then hands every column its entry, or null when the
// row has fewer entries than columns. LateUpdate repeats the layout when the row's width has
// changed since the last one.
void LevelGroupItem::SetData(const BaseCollectionData* baseDatas, bool instant) {
    auto& row = node();
    constexpr int columns = CollectionScroller::CountInRow;
    if (row.childCount() == 0)
        for (int k = 0; k < columns; ++k) {
            engine::Node* cell = engine::Templates::Instantiate(levelCollectionItemTemplate, row);
            if (!cell) return;
            cell->name = "Cell" + std::to_string(k);  // scripts address each column by name
        }
    Layout();

    // Null or data of another type gives a null group and so no entries, which hides every cell.
    const auto* group = dynamic_cast<const LevelGroupCollectionData*>(baseDatas);
    const size_t entries = group ? group->levelCollectionDatas.size() : 0;
    for (size_t k = 0; k < row.childCount(); ++k) {
        engine::Node& child = row.child(k);
        auto* item = child.GetComponent<LevelCollectionItem>();
        const bool used = k < entries;
        child.SetActive(used);
        if (item) item->SetData(used ? &group->levelCollectionDatas[k] : nullptr, instant);
    }
}

void LevelGroupItem::LateUpdate() {
    if (node().LocalRect().width != _laidOutWidth) Layout();
}

void LevelGroupItem::Layout() {
    auto& row = node();
    const float width = row.LocalRect().width;
    // Stored before the early return, so a row without cells does not lay itself out again each
    // frame.
    _laidOutWidth = width;
    const int columns = static_cast<int>(row.childCount());
    if (columns == 0) return;
    const float share = width / columns;
    // For a width of 600, three cells, a gap of 10 and a largest width of 150, the share is 200,
    // the cell is 150 and the pitch 160, which puts the centres at -160, 0 and 160.
    const float cell = maxCellWidth > 0 ? std::min(share - cellGap, maxCellWidth) : share - cellGap;
    // Side by side about the row's centre, a gap apart.
    const float pitch = cell + cellGap;
    for (int k = 0; k < columns; ++k) {
        auto& r = row.child(k).rect();
        r.anchorMin = {0.5f, 0};
        r.anchorMax = {0.5f, 1};
        r.pivot = {0.5f, 0.5f};
        r.anchoredPosition = {(k - (columns - 1) / 2.0f) * pitch, 0};
        // The anchors span the row's full height, so the negative height takes one gap off it,
        // half above and half below the centred cell.
        r.sizeDelta = {cell, -cellGap};
    }
}

}  // namespace unbroken

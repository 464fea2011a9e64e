// Filling a row of level cells.
#include "menus/LevelGroupItem.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "menus/CollectionScroller.h"
#include "menus/LevelCollectionItem.h"
#include "menus/LevelGroupCollectionData.h"

namespace unbroken {

// Builds the row's cells on the first call and only rebinds them afterwards, so a row recycled by
// the list keeps its children. Each cell is handed the entry of its column, or null together with
// being hidden.
void LevelGroupItem::SetData(const BaseCollectionData* baseDatas, bool instant) {
    auto& row = node();
    constexpr int columns = CollectionScroller::CountInRow;
    if (row.childCount() == 0)
        for (int k = 0; k < columns; ++k) {
            engine::Node* cell = engine::Templates::Instantiate(levelCollectionItemTemplate, row);
            if (!cell) return;
            cell->name = "Cell" + std::to_string(k);  // scripts address each column by name
            auto& r = cell->rect();
            // The anchors give each cell an equal share of the row's width: with two columns, cell
            // 1 would span 0.5 to 1.
            r.anchorMin = {static_cast<float>(k) / columns, 0};
            r.anchorMax = {static_cast<float>(k + 1) / columns, 1};
            r.pivot = {0.5f, 0.5f};
            r.anchoredPosition = {};
            r.sizeDelta = {-cellGap, -cellGap};
        }

    const auto* group = dynamic_cast<const LevelGroupCollectionData*>(baseDatas);
    // Null or data of another type counts as zero entries, which hides every cell.
    const size_t entries = group ? group->levelCollectionDatas.size() : 0;
    for (size_t k = 0; k < row.childCount(); ++k) {
        engine::Node& child = row.child(k);
        auto* item = child.GetComponent<LevelCollectionItem>();
        const bool used = k < entries;
        child.SetActive(used);
        if (item) item->SetData(used ? &group->levelCollectionDatas[k] : nullptr, instant);
    }
}

}  // namespace unbroken

// Opening the level list.
#include "menus/LevelListWidget.h"

#include <algorithm>

#include "flow/GameController.h"
#include "menus/CollectionScroller.h"
#include "menus/LevelListProgress.h"

namespace unbroken {

// Counts levels from 1, two to a row, and jumps only after the rows are loaded: of 100 levels,
// level 5 starts at row 2, and level 99 is held to 93, row 46.
int LevelListWidget::StartRow(int currentLevelIndex, int levelCount) {
    return std::max((std::min(currentLevelIndex, levelCount - 7) - 1) / 2, 0);
}

void LevelListWidget::OnEnable() {
    if (collectionScroller) collectionScroller->LoadData();
    if (!scroller) return;
    const int row = StartRow(PlayerPosition(), LevelListProgress::LevelCount());
    scroller->JumpToDataIndex(collectionScroller ? collectionScroller->DataIndexOfLevelRow(row)
                                                 : row);
}

int LevelListWidget::PlayerPosition() {
    const int loaded = GameController::instance ? GameController::instance->CurrentLevelIndex() : 0;
    // Until a level of this launch has loaded, the controller has no position yet; the profile
    // keeps where the player is.
    return loaded > 0 ? loaded : LevelListProgress::LastLoadedLevel();
}

}  // namespace unbroken

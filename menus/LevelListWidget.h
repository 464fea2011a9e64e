// The level list's panel. Each time it opens it reloads the list's rows, so they show the
// progress of this moment, and scrolls the row of the player's position to the top.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/ScrollList.h"

namespace unbroken {

class CollectionScroller;

class LevelListWidget : public engine::Component {
  public:
    engine::Ref<engine::ScrollList> scroller;
    engine::Ref<CollectionScroller> collectionScroller;
    engine::Ref<engine::Node> buttonSettings;

    // The row shown first: the current level's, or near the end the one that keeps the view
    // filled (seven levels from the end).
    static int StartRow(int currentLevelIndex, int levelCount);
    // The player's position in the play order: the level in play, else the one the profile
    // will load next.
    static int PlayerPosition();

    void OnEnable() override;
};

}  // namespace unbroken

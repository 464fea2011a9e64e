// The level list over the game screen and the menu: a full-screen panel with its title, a close
// button and the scrolling grid of level cards, built hidden.
#pragma once

#include <functional>

#include "engine/Node.h"

namespace unbroken {

class GameWindow;

// Template names registered by BuildLevelList.
inline constexpr const char* LevelRowTemplate = "LevelGroupItem";
inline constexpr const char* LevelCellTemplate = "LevelCollectionItem";
inline constexpr const char* ComingSoonRowTemplate = "ComingSoonCollectionItem";
inline constexpr const char* ChapterHeaderTemplate = "ChapterHeaderItem";

// Adds the list, hidden, under a screen's node; its close button runs `close`.
engine::Node& BuildLevelListPanel(engine::Node& screen, std::function<void()> close);
// Adds the list under the game screen's node and sets the screen's levelListWidget.
void BuildLevelList(engine::Node& screen, GameWindow& game);

}  // namespace unbroken

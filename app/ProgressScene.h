// The progression pieces of the game screen: the IQ bar in the completion panel with its rank
// badge, the rank pop-up, and the daily reward panel that the menu carries, built hidden where they
// are popups.
#pragma once

#include "engine/Node.h"
#include "screens/GameWindowWidgets.h"

namespace unbroken {

class DailyRewardWidget;
class GameWindowAnimation;

// Adds them under the game screen's node. Expects the completion panel, the level container and the
// flying key (BuildGameWidgets) to exist; call it before the prompts that must stay on top. Returns
// the IQ pieces for the screen to hold.
IQProgressWidgets BuildProgress(engine::Node& screen);

// Adds the daily reward panel, hidden, under a screen's node; collected keys fly with `flyKey`.
DailyRewardWidget& BuildDailyReward(engine::Node& screen, GameWindowAnimation* flyKey);

}  // namespace unbroken

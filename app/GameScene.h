// The game scene: the screen manager with the game and settings screens, and the controller.
#pragma once

#include "engine/Node.h"

namespace unbroken {

void BuildGameScene(engine::Node& root);

}  // namespace unbroken

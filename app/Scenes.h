// Assembly of the game's two scenes: the start scene (index 0) and the game scene (index 1).
#pragma once

#include "engine/Engine.h"

namespace unbroken {

void RegisterScenes(engine::Engine& engine);

}  // namespace unbroken

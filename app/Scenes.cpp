// Registers the game's two scenes: the start scene (index 0) and the game scene (index 1).
#include "app/Scenes.h"

#include "app/GameScene.h"
#include "app/StartScene.h"

namespace unbroken {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(0, "Start", BuildStartScene);
    engine.RegisterScene(1, "Game", BuildGameScene);
}

}  // namespace unbroken

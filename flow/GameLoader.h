// The boot sequence of the start scene: starts persistence, prepares the final-picture texture,
// waits for the profile, schedules the reminders, sets the music and enters the game scene.
// Its node lives for the whole run; destroying it closes the user database.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace unbroken {

class GameLoader : public engine::Component {
  public:
    static GameLoader* instance;
    static constexpr int GameSceneIndex = 1;
    // Mixing buffer asked of the audio device at boot, in sample frames: short enough that a
    // tap's sound follows the finger.
    static constexpr int MixingBufferSize = 64;

    // The background music player; its enabled state is whether music plays.
    engine::Ref<engine::Component> music;

    // Raised once when the profile cannot be opened or read, with a message for the player.
    engine::Event<const std::string&> onProfileUnavailable;

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Task Boot();
};

}  // namespace unbroken

// What the game controller needs from the game screen, owned here so the flow never includes
// the screens: where levels are placed, showing the screen for a level, and the hint view the
// level itself looks at. The game screen implements it; the scene assembly hands it over.
#pragma once

#include "core/LevelHost.h"

namespace engine {
class Node;
}

namespace unbroken {

class LevelScreen : public LevelHintView {
  public:
    // The node levels are placed under; null leaves them to the controller's own container.
    virtual engine::Node* LevelContainer() const = 0;
    // Shows the screen, through the screen manager, when it is not showing already.
    virtual void ShowForLevel() = 0;

  protected:
    ~LevelScreen() = default;
};

}  // namespace unbroken

// The hearts: a lit and a dark heart per life, and a caption once every life is gone.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace unbroken {

class LifeWidget : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Node>> activeHearts;
    std::vector<engine::Ref<engine::Node>> passiveHearts;
    // The caption shown while no life is left.
    engine::Ref<engine::Node> livesOver;

    void SetLifeCount(int lifeCount);
};

}  // namespace unbroken

// The hearts: a lit and a dark heart per life.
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

    void SetLifeCount(int lifeCount);
};

}  // namespace unbroken

// A two-state icon: one node for on, one for off.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace unbroken {

class Star : public engine::Component {
  public:
    engine::Ref<engine::Node> active;
    engine::Ref<engine::Node> deactive;

    // `delay` is accepted for callers that stagger stars; the switch itself is immediate.
    void Init(bool isActive, float delay);
};

}  // namespace unbroken

// Finger-approach feedback of a hint marker: once the finger has come within 15 pixels, a ring
// shows (with a vibration) when it reaches within 5 pixels or starts moving away.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace unbroken {

class HintElement : public engine::Component {
  public:
    static constexpr float ReadySqrDistance = 225;  // 15 pixels
    static constexpr float HitSqrDistance = 25;     // 5 pixels

    engine::Ref<engine::Node> animationRing;

    bool ready() const { return _ready; }

    void Update() override;

  private:
    bool _ready = false;
    float _lastSqrDist = 0;
};

}  // namespace unbroken

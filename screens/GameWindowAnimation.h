// Flies a key image from where it sits to the key counter along authored curves; the reward is
// handed over when the key lands.
#pragma once

#include <functional>

#include "engine/AnimationCurve.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
class Node;
}

namespace unbroken {

class GameWindowAnimation : public engine::Component {
  public:
    engine::Ref<engine::CanvasGroup> flyKey;
    // Fraction of the way to the target, uniform scale and opacity over the flight, on [0, 1].
    engine::AnimationCurve flyKeyMoveToTarget = engine::AnimationCurve::Linear(0, 0, 1, 1);
    engine::AnimationCurve flyKeyScale = engine::AnimationCurve::Constant(1);
    engine::AnimationCurve flyKeyAlpha = engine::AnimationCurve::Constant(1);
    float flyTime = 1;
    engine::Ref<engine::Node> flyKeyTarget;

    void Start() override;
    void LaunchFlyKey(int count, std::function<void(int)> onEndAction);

  private:
    struct Flight {
        engine::Ref<engine::CanvasGroup> key;
        engine::Ref<engine::Node> target;
        engine::Vec3 start;
        engine::AnimationCurve move, scale, alpha;
        float time = 1;
    };
    static engine::Task Fly(Flight flight, int count, std::function<void(int)> onEndAction);
    void TakeStartPoint();

    engine::Vec3 _flyKeyStartPoint;
    bool _hasStartPoint = false;
};

}  // namespace unbroken

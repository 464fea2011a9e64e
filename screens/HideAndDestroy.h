// One dot of the hint trail: fades (and optionally shrinks) over its life, then removes itself.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace unbroken {

class HideAndDestroy : public engine::Component {
  public:
    // Seconds left; set by the creator. Setting it to 0 removes the dot in its next frame.
    float lifeTime = 1;
    bool useScale = false;
    // Called just before the dot removes itself.
    std::function<void(HideAndDestroy&)> onDestroy;

    void Start() override;
    void Update() override;

  private:
    float _startLifeTime = 0;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _done = false;
};

}  // namespace unbroken

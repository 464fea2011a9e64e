// The dot's fade: opacity runs linearly from 1 to 0 over the life it started with.
#include "screens/HideAndDestroy.h"

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace unbroken {

void HideAndDestroy::Start() {
    _startLifeTime = lifeTime;
    _canvasGroup = node().GetComponent<engine::CanvasGroup>();
}

void HideAndDestroy::Update() {
    if (_done) return;
    lifeTime -= engine::Engine::Current()->time.deltaTime;
    const float opacity = _startLifeTime > 0 ? engine::Clamp01(lifeTime / _startLifeTime) : 0.0f;
    if (_canvasGroup) _canvasGroup->alpha = opacity;
    if (useScale) node().localScale = {opacity, opacity, 1};
    if (lifeTime <= 0) {
        _done = true;
        if (onDestroy) onDestroy(*this);
        node().Destroy();
    }
}

}  // namespace unbroken

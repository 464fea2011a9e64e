// Approach tracking in screen pixels against the element's own screen position.
#include "screens/HintElement.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "services/Vibration.h"

namespace unbroken {

// Follows the finger, or the mouse when nothing touches, in two steps: coming within the ready
// distance arms the marker, and on a later frame the ring shows with a vibration if the pointer is
// within the hit distance or farther away than the frame before. Releasing the pointer hides the
// ring and disarms the marker.
void HintElement::Update() {
    auto& engine = *engine::Engine::Current();
    const auto& input = engine.input;
    const bool down = input.touchCount() > 0 || input.GetMouseButton(0);
    const bool ringShown = animationRing && animationRing->activeSelf();
    if (!down) {
        if (ringShown) animationRing->SetActive(false);
        _ready = false;
        return;
    }
    if (ringShown) return;
    const engine::Vec2 pointer =
        input.touchCount() > 0 ? input.touches().front().position : input.mousePosition();
    const engine::Vec2 own = engine.camera.WorldToScreenPoint(node().position());
    const float dx = pointer.x - own.x, dy = pointer.y - own.y;
    const float sqrDist = dx * dx + dy * dy;
    if (_ready) {
        if (sqrDist < HitSqrDistance || sqrDist > _lastSqrDist) {
            if (animationRing) animationRing->SetActive(true);
            Vibration::Feedback();
        }
    } else if (sqrDist < ReadySqrDistance) {
        _ready = true;
    }
    // Stored after the comparison, so the test above sees the previous frame's value: going from
    // 100 to 121 counts as moving away.
    _lastSqrDist = sqrDist;
}

}  // namespace unbroken

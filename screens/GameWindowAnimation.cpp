// The flight runs on the shared task host with its own copy of the curves, so it lands even if
// the panel that launched it is hidden or gone meanwhile.
#include "screens/GameWindowAnimation.h"

#include <algorithm>

#include "core/TaskHost.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "services/AudioSettings.h"

namespace unbroken {

// Moves the key image frame by frame in a task and calls the given action when it arrives. Start
// records the resting place, LaunchFlyKey packs references, curves and that place into a Flight,
// and Fly works from this copy alone.
void GameWindowAnimation::Start() {
    TakeStartPoint();
}

// Taken once, because a flight moves the key itself: a second launch would otherwise begin where
// the first one ended.
void GameWindowAnimation::TakeStartPoint() {
    if (_hasStartPoint || !flyKey) return;
    _flyKeyStartPoint = flyKey->node().position();
    _hasStartPoint = true;
}

void GameWindowAnimation::LaunchFlyKey(int count, std::function<void(int)> onEndAction) {
    TakeStartPoint();
    Flight flight{flyKey,      flyKeyTarget, _flyKeyStartPoint, flyKeyMoveToTarget, flyKeyScale,
                  flyKeyAlpha, flyTime};
    TaskHost(*this).StartTask(Fly(std::move(flight), count, std::move(onEndAction)));
}

engine::Task GameWindowAnimation::Fly(Flight flight, int count,
                                      std::function<void(int)> onEndAction) {
    float p = 0;
    while (p < 1) {
        // The lower bound keeps a zero flight time from dividing by zero; the flight then ends
        // after one step.
        p += engine::Engine::Current()->time.deltaTime / std::max(flight.time, 1e-6f);
        if (flight.key) {
            engine::Node& key = flight.key->node();
            const engine::Vec3 target = flight.target ? flight.target->position() : flight.start;
            const float c = engine::Clamp01(flight.move.Evaluate(p));
            key.SetPosition(flight.start + (target - flight.start) * c);
            const float s = flight.scale.Evaluate(p);
            key.localScale = {s, s, 1};
            flight.key->alpha = flight.alpha.Evaluate(p);
        }
        co_await engine::NextFrame();
    }
    // Reached one frame after the final pose is set, and also when the key is gone, so the reward
    // is still handed over.
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (onEndAction) onEndAction(count);
}

}  // namespace unbroken

// Waits until its watched triggers are complete (or, per trigger, not complete), then after a
// delay hides some nodes and shows others and becomes complete itself, so that further changers
// can wait for it.
#pragma once

#include <vector>

#include "core/BaseTrigger.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace engine {
class Node;
}

namespace unbroken {

class Changer : public BaseTrigger {
  public:
    bool showInMyPosition = false;
    bool showWithMyScale = false;
    std::vector<engine::Ref<BaseTrigger>> waitForTriggers;
    // Empty, or one entry per watched trigger: wait for it to be not complete instead.
    std::vector<bool> invert;
    std::vector<engine::Ref<engine::Node>> needToHide;
    std::vector<engine::Ref<engine::Node>> needToShow;
    float delay = 0;
    float completeDelay = 0;
    bool resetOnDisable = false;
    bool resetOnTargetReset = false;

    void OnEnable() override;
    void OnDisable() override;

    // A watched trigger completed: starts the change when the whole condition holds.
    void OnComplete();
    // A watched trigger was reset.
    void OnReset();
    engine::Task ChangeWithDelay();

  private:
    bool ConditionMet() const;
    bool OwnNodeAmongHidden() const;

    // The completion and the reset of every watched trigger.
    std::vector<engine::Subscription<>> _watches;
};

}  // namespace unbroken

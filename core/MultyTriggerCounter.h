// Becomes complete when at least `counter` of its target triggers are complete, and resets when
// too few remain.
#pragma once

#include <vector>

#include "core/BaseTrigger.h"
#include "engine/Event.h"
#include "engine/Object.h"

namespace unbroken {

class MultyTriggerCounter : public BaseTrigger {
  public:
    std::vector<engine::Ref<BaseTrigger>> targets;
    int counter = 1;

    int currentCounter() const { return _currentCounter; }

    void Start() override;
    void OnDestroy() override;

    void OnActivate();
    void OnReset();

  private:
    void Recount();

    int _currentCounter = 0;
    // The completion and the reset of every watched trigger.
    std::vector<engine::Subscription<>> _watches;
};

}  // namespace unbroken

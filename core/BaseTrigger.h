// Something in an authored scene that becomes complete (a control was used, an animation ended,
// a changer ran) and can be reset; changers and counters wait for triggers.
#pragma once

#include "core/BaseControl.h"
#include "engine/Event.h"

namespace unbroken {

class BaseTrigger : public BaseControl {
  public:
    // While a changer runs, the game screen's top panel ignores touches.
    bool disableTopPanelOnComplete = false;
    // 0 when reset, 1 when complete; a counter keeps its fraction here.
    float progress = 0;

    engine::Event<> onComplete;
    engine::Event<> onReset;
    engine::Event<> onPreReset;

    bool Complete() const { return _complete; }

    virtual void Reset();
    virtual void SetComplete();

  private:
    bool _complete = false;
};

}  // namespace unbroken

// Base of the touch controls and triggers of authored scenes: the finger that drives the
// control, -1 while none does.
#pragma once

#include "engine/Component.h"

namespace unbroken {

class BaseControl : public engine::Component {
  public:
    int touchId = -1;
};

}  // namespace unbroken

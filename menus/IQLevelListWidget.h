// The IQ rank list's panel. The list is reloaded by the main menu each time the menu opens, so
// the panel itself has nothing to do when it is shown.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/ScrollList.h"

namespace unbroken {

class IQLevelListWidget : public engine::Component {
  public:
    engine::Ref<engine::ScrollList> scroller;
};

}  // namespace unbroken

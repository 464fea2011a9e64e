// Finds the text of the menu's key counter: the one text component on the node "keys" itself or
// below it.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/ui/Text.h"

namespace unbroken {

class MenuData : public engine::Component {
  public:
    // Empty when there is no node "keys" or it carries no text.
    std::vector<engine::Text*> Texts() const;
};

}  // namespace unbroken

// Shows the menu's older picture on its image, at that picture's own size. The newer picture is
// kept with the scene but not shown.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace unbroken {

class NewMenuSpriteChanger : public engine::Component {
  public:
    engine::Ref<engine::Image> image;  // the node's own image when not set
    std::string oldSprite;
    std::string newMenuSprite;

    void Start() override;
};

}  // namespace unbroken

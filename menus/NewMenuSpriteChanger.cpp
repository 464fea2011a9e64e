// Picture choice of the menu's image.
#include "menus/NewMenuSpriteChanger.h"

#include "engine/Node.h"

namespace unbroken {

void NewMenuSpriteChanger::Start() {
    if (!image) image = node().GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = oldSprite;
    image->SetNativeSize();
}

}  // namespace unbroken

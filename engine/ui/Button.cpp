// Interactability through fading groups.
#include "engine/ui/Button.h"

#include "engine/Node.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Checks the button's own state, then walks from its node to the root; one enabled,
// non-interactable CanvasGroup on the way blocks it.
bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const Node* n = &node(); n; n = n->parent())
        if (auto* group = n->GetComponent<CanvasGroup>();
            group && group->enabled() && !group->interactable)
            return false;
    return true;
}

}  // namespace engine

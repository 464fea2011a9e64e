// Plain localised text elements.
#include "services/LegacyLocalizedItem.h"

#include "engine/Node.h"

namespace unbroken {

// Looks up the node's text element when none was assigned, and writes formatted text only if one
// exists.
void LegacyLocalizedItem::InitItem() {
    if (!legacyTextField) legacyTextField = node().GetComponent<engine::Text>();
}

void LegacyLocalizedItem::SetString(const std::string& text) {
    if (legacyTextField) legacyTextField->text = ApplyFormat(text);
}

}  // namespace unbroken

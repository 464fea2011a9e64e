// Lights the first `lifeCount` hearts and darkens the rest.
#include "screens/LifeWidget.h"

#include "engine/Node.h"

namespace unbroken {

void LifeWidget::SetLifeCount(int lifeCount) {
    for (size_t i = 0; i < activeHearts.size(); ++i) {
        const bool lit = static_cast<int>(i) < lifeCount;
        if (activeHearts[i]) activeHearts[i]->SetActive(lit);
        if (i < passiveHearts.size() && passiveHearts[i]) passiveHearts[i]->SetActive(!lit);
    }
    if (livesOver) livesOver->SetActive(lifeCount <= 0 && !activeHearts.empty());
}

}  // namespace unbroken

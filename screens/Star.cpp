// Switches the star's two looks.
#include "screens/Star.h"

#include "engine/Node.h"

namespace unbroken {

void Star::Init(bool isActive, float delay) {
    (void)delay;
    if (active) active->SetActive(isActive);
    if (deactive) deactive->SetActive(!isActive);
}

}  // namespace unbroken

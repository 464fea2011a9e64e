// The start scene: the loader and a calm title card while the profile loads; if the profile
// cannot be opened, a message that says what happened and where the file is.
#pragma once

#include "engine/Node.h"

namespace unbroken {

void BuildStartScene(engine::Node& root);

}  // namespace unbroken

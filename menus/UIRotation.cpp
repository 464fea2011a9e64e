// The spinning decoration of the menu.
#include "menus/UIRotation.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace unbroken {

void UIRotation::Start() {
    node().rect();
}

void UIRotation::Update() {
    auto* engine = engine::Engine::Current();
    if (!engine) return;
    node().localRotation += speed * engine->time.deltaTime;
}

}  // namespace unbroken

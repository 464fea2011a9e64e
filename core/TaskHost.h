// The host of waiting tasks that must outlive the component starting them: the registered host
// (the window manager registers itself) while it is in the scene, otherwise the starting
// component itself (levels played without the game screen: tools, autoplay, tests).
#pragma once

namespace engine {
class Component;
}

namespace unbroken {

engine::Component& TaskHost(engine::Component& fallback);

// A host registers itself while it lives; the registration reads as empty once it is destroyed.
void RegisterTaskHost(engine::Component& host);
void UnregisterTaskHost(engine::Component& host);

}  // namespace unbroken

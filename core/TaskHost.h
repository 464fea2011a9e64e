// The host of waiting tasks that must outlive the component starting them: the window manager
// while it is in the scene, otherwise the starting component itself (levels played without the
// game screen: tools, autoplay, tests).
#pragma once

namespace engine {
class Component;
}

namespace unbroken {

engine::Component& TaskHost(engine::Component& fallback);

}  // namespace unbroken

// Picks the registered task host when it can host a task.
#include "core/TaskHost.h"

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace unbroken {
namespace {

engine::Ref<engine::Component>& Registered() {
    static engine::Ref<engine::Component> registered;
    return registered;
}

}  // namespace

engine::Component& TaskHost(engine::Component& fallback) {
    if (engine::Component* host = Registered().Get(); host && host->node().activeInHierarchy())
        return *host;
    return fallback;
}

void RegisterTaskHost(engine::Component& host) {
    Registered() = &host;
}

void UnregisterTaskHost(engine::Component& host) {
    if (Registered().Get() == &host) Registered() = nullptr;
}

}  // namespace unbroken

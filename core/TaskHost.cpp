// Picks the registered task host when it can host a task.
#include "core/TaskHost.h"

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace unbroken {
namespace {

// A static inside the function is built on first use, so registering works however early another
// file's static setup calls it.
engine::Ref<engine::Component>& RegisteredTaskHost() {
    static engine::Ref<engine::Component> registered;
    return registered;
}

}  // namespace

engine::Component& TaskHost(engine::Component& fallback) {
    // An inactive host is passed over but stays registered, so it is picked again once its node is
    // active in the hierarchy.
    if (engine::Component* host = RegisteredTaskHost().Get();
        host && host->node().activeInHierarchy())
        return *host;
    return fallback;
}

void RegisterTaskHost(engine::Component& host) {
    RegisteredTaskHost() = &host;
}

void UnregisterTaskHost(engine::Component& host) {
    // Only the current host can clear the slot: if B registered after A, a late unregister from A
    // leaves B in place.
    if (RegisteredTaskHost().Get() == &host) RegisteredTaskHost() = nullptr;
}

}  // namespace unbroken

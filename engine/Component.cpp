// Component enable state and task ownership.
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {

// Keeps a component's enabled flag in step with its lifecycle calls and ties its tasks to the
// current engine. Disabling and destruction both report a shape change, which makes the engine
// collect its update list again.
Component::~Component() {
    Node::ShapeChanged();
    StopAllTasks();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Node::ShapeChanged();
    if (!_node || !_node->activeInHierarchy()) return;
    if (enabled) {
        _node->ComponentLifecycle(*this, true);
    } else if (_enabledCalled) {
        _enabledCalled = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return _enabled && _node && _node->activeInHierarchy() && !_destroying;
}

TaskHandle Component::StartTask(Task task) {
    return TaskHandle(Engine::Current()->StartTask(*this, std::move(task)));
}

void Component::StopAllTasks() {
    // Moved out first, so nothing that Stop sets off can alter the list being walked.
    auto tasks = std::move(_tasks);
    _tasks.clear();
    for (auto& weak : tasks) TaskHandle(weak).Stop();
}

}  // namespace engine

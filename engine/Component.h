// Behaviour attached to a node. The engine calls Awake when the component first becomes active,
// OnEnable/OnDisable as its active state changes, Start before its first Update, then Update and
// LateUpdate every frame, and OnDestroy when it is destroyed.
#pragma once

#include <memory>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Node;
class Task;
class TaskHandle;
struct TaskState;

class Component : public Object {
  public:
    ~Component() override;

    Node& node() const { return *_node; }
    bool enabled() const { return _enabled; }
    // Disabling stops Update calls but, as on any host, leaves its running tasks alone.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Runs the task at once up to its first await; it then resumes after each frame's updates
    // until it ends, its node is deactivated or destroyed, or it is stopped through the handle.
    TaskHandle StartTask(Task task);
    void StopAllTasks();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  private:
    friend class Node;
    friend class Engine;

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    std::vector<std::weak_ptr<TaskState>> _tasks;
};

}  // namespace engine

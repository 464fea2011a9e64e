// Picks the window manager when it can host a task.
#include "core/TaskHost.h"

#include "engine/Node.h"
#include "screens/WindowManager.h"

namespace unbroken {

engine::Component& TaskHost(engine::Component& fallback) {
    if (WindowManager* manager = WindowManager::instance;
        manager && manager->node().activeInHierarchy())
        return *manager;
    return fallback;
}

}  // namespace unbroken

// Task readiness, stopping and frame destruction.
#include "engine/Task.h"

#include "engine/Engine.h"

namespace engine {

bool TaskState::Ready(long frameCount, double now) const {
    switch (wait.kind) {
        case TaskWait::Kind::None:
            return true;
        case TaskWait::Kind::Frame:
            return frameCount >= wait.frame;
        case TaskWait::Kind::Time:
            return frameCount >= wait.frame && now >= wait.time;
        case TaskWait::Kind::Predicate:
            return frameCount >= wait.frame && wait.predicate();
    }
    return false;
}

void TaskState::DestroyFrames() {
    if (root) root.destroy();
    root = {};
    current = {};
}

bool TaskHandle::IsRunning() const {
    auto state = _state.lock();
    return state && !state->finished && !state->stopped;
}

void TaskHandle::Stop() {
    auto state = _state.lock();
    if (!state || state->finished || state->stopped) return;
    state->stopped = true;
    // A task that stops itself is destroyed once it suspends, never while it runs.
    if (!state->running) state->DestroyFrames();
}

namespace detail {
long CurrentFrame() {
    return Engine::Current()->time.frameCount;
}
double CurrentTime() {
    return Engine::Current()->time.time;
}
}  // namespace detail

}  // namespace engine

// Virtual-clock frame stepping and the synthetic finger.
#include "platform/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"

namespace unbroken {

// Runs the engine in frames of one fixed length and gives it a simulated finger. The finger is one
// stored position and a pressed flag; Press, Move and Release change these and pass both to the
// engine's input, but run no frame. Tap and the two world drags combine those calls with the
// frames between them. The engine is held by reference and must outlive this object.
HeadlessBackend::HeadlessBackend(engine::Engine& engine, float frameTime)
    : _engine(engine), _frameTime(frameTime) {}

void HeadlessBackend::Step(int frames) {
    for (int i = 0; i < frames; ++i) _engine.RunFrame(_frameTime);
}

void HeadlessBackend::StepSeconds(double seconds) {
    // The small allowance keeps a rounding error from adding a frame: a quotient of 30.0000001
    // gives 30 frames, while 30.2 still gives 31.
    const int frames = static_cast<int>(std::ceil(seconds / _frameTime - 1e-6));
    Step(std::max(frames, 0));
}

// The predicate is tested before each frame and once more after the last, so a condition that
// already holds costs no frame and a budget of 0 still tests once.
bool HeadlessBackend::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step();
    }
    return predicate();
}

void HeadlessBackend::Apply() {
    _engine.input.SetPointer(_pointer, _pressed);
    _engine.input.SetFinger(0, _pointer, _pressed);
}

void HeadlessBackend::Press(engine::Vec2 screen) {
    _pointer = screen;
    _pressed = true;
    Apply();
}

void HeadlessBackend::Move(engine::Vec2 screen) {
    _pointer = screen;
    Apply();
}

void HeadlessBackend::Release() {
    _pressed = false;
    Apply();
}

engine::Vec2 HeadlessBackend::WorldToScreen(engine::Vec3 world) const {
    return _engine.camera.WorldToScreenPoint(world);
}

engine::Vec2 HeadlessBackend::CentreOf(const engine::Node& node) const {
    const engine::Rect r = node.LocalRect();
    return WorldToScreen(node.TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0}));
}

bool HeadlessBackend::Reachable(const engine::Node* node) const {
    if (!node || !node->activeInHierarchy()) return false;
    auto* button = node->GetComponent<engine::Button>();
    // The press would land in the next frame, at the clock's next reading.
    return !button || (_engine.ButtonAt(CentreOf(*node)) == button &&
                       _engine.time.time + _frameTime > button->pressableAfter);
}

bool HeadlessBackend::Tap(const engine::Node& node) {
    if (!node.activeInHierarchy()) return false;
    // The centre is taken once, so the release lands where the press did even if the node moves.
    // Without the first frame the release would replace the press before any frame had run.
    Press(CentreOf(node));
    Step();
    Release();
    Step();
    return true;
}

void HeadlessBackend::DragWorld(const std::vector<engine::Vec3>& points, float speed) {
    if (points.empty()) return;
    if (!_pressed) {
        Press(WorldToScreen(points.front()));
        Step();
    }
    // The lower bound keeps a tiny speed from stalling the loop. 1500 units per second at 1/60 s
    // gives 25 a frame, so a target 60 away takes three frames: 25, 25 and the last 10.
    const float stepLength = std::max(speed * _frameTime, 1e-3f);
    engine::Vec3 at = _engine.camera.ScreenToWorldPoint(_pointer);
    for (const engine::Vec3& target : points) {
        while (true) {
            const engine::Vec3 delta = target - at;
            const float distance = delta.xy().Length();
            if (distance <= stepLength) {
                at = target;
                Move(WorldToScreen(at));
                Step();
                break;
            }
            at = at + delta * (stepLength / distance);
            Move(WorldToScreen(at));
            Step();
        }
    }
}

void HeadlessBackend::SweepWorld(const std::vector<engine::Vec3>& points, float speed) {
    if (points.empty()) return;
    if (!_pressed) {
        Press(WorldToScreen(points.front()));
        Step();
    }
    // Each frame the finger covers the same length of the path; every point of the path it
    // passes on the way is reported as a sample of its own, as a touch screen reports a finger
    // more often than the game draws.
    const float frameLength = std::max(speed * _frameTime, 1e-3f);
    engine::Vec3 at = _engine.camera.ScreenToWorldPoint(_pointer);
    float left = frameLength;
    bool unstepped = false;  // samples given since the last frame
    for (const engine::Vec3& target : points) {
        while (true) {
            const engine::Vec3 delta = target - at;
            const float distance = delta.xy().Length();
            // What a point leaves of the frame's length goes to the next one. With 25 a frame and
            // points at 10 and 40 on a line from 0, the first frame runs at 25 and the second at
            // 40.
            if (distance <= left) {
                at = target;
                left -= distance;
                Move(WorldToScreen(at));
                unstepped = true;
                break;
            }
            at = at + delta * (left / distance);
            Move(WorldToScreen(at));
            Step();
            left = frameLength;
            unstepped = false;
        }
    }
    // Samples given after the last full frame still need one of their own.
    if (unstepped) Step();
}

}  // namespace unbroken

// Phase derivation for touches and the pointer's down/up edges.
#include "engine/Input.h"

#include <algorithm>

namespace engine {

void Input::SetPointer(Vec2 position, bool held) {
    _pendingPointer = position;
    _pendingHeld = held;
}

void Input::SetFinger(int fingerId, Vec2 position, bool down) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(),
                           [&](const Finger& f) { return f.id == fingerId; });
    if (it == _fingers.end()) {
        if (down) _fingers.push_back({fingerId, position, true});
        return;
    }
    it->position = position;
    it->down = down;
}

void Input::ReleaseAllFingers() {
    for (auto& f : _fingers) f.down = false;
}

void Input::BeginFrame() {
    _back = _pendingBack;
    _pendingBack = false;
    _wasHeld = _held;
    _lastPointer = _pointer;
    _held = _pendingHeld;
    _pointer = _pendingPointer;

    std::vector<Touch> next;
    for (const auto& f : _fingers) {
        auto prev = std::find_if(_touches.begin(), _touches.end(),
                                 [&](const Touch& t) { return t.fingerId == f.id; });
        const bool known = prev != _touches.end() && prev->phase != TouchPhase::Ended &&
                           prev->phase != TouchPhase::Canceled;
        Touch t{f.id, TouchPhase::Began, f.position, {}};
        if (known) {
            t.deltaPosition = f.position - prev->position;
            t.phase =
                !f.down ? TouchPhase::Ended
                        : (t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved);
        } else if (!f.down) {
            continue;
        }
        next.push_back(t);
    }
    _touches = std::move(next);
    std::erase_if(_fingers, [](const Finger& f) { return !f.down; });

    if (GetMouseButtonDown()) onFingerDown.Invoke(_pointer);
    if (_held && _wasHeld) onGesture.Invoke(_pointer - _lastPointer);
}

}  // namespace engine

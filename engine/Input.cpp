// Phase derivation for touches and the pointer's down/up edges.
#include "engine/Input.h"

#include <algorithm>

namespace engine {

void Input::SetPointer(Vec2 position, bool held) {
    const bool last = _pending.empty() ? _held : _pending.back().held;
    if (held == last) {
        if (_pending.empty())
            _pending.push_back({position, held, {position}});
        else {
            PointerState& state = _pending.back();
            state.position = position;
            // Frames that stall (a hidden page) must not let the path grow without end; the
            // oldest positions after the first give way.
            if (state.samples.size() >= MaxSamples) state.samples.erase(state.samples.begin() + 1);
            state.samples.push_back(position);
        }
        return;
    }
    // A queued movement without an edge of its own gives way to the edge that follows it. A
    // release keeps the path the held pointer moved along before it; a press starts afresh.
    const bool beforeBack = _pending.size() >= 2 ? _pending[_pending.size() - 2].held : _held;
    if (!_pending.empty() && _pending.back().held == beforeBack) {
        PointerState& moved = _pending.back();
        moved.position = position;
        moved.held = held;
        if (held) moved.samples.clear();
        moved.samples.push_back(position);
    } else {
        _pending.push_back({position, held, {position}});
    }
}

void Input::SetFinger(int fingerId, Vec2 position, bool down) {
    auto it = std::find_if(_fingers.begin(), _fingers.end(),
                           [&](const Finger& f) { return f.id == fingerId; });
    if (it == _fingers.end()) {
        if (down) _fingers.push_back({fingerId, position, true});
        return;
    }
    it->position = position;
    // The finger stays down for one frame so that it reports Began, and Ended in the frame after.
    if (!down && it->fresh) {
        it->releaseAfterFrame = true;
        return;
    }
    it->down = down;
    if (down) it->releaseAfterFrame = false;
}

void Input::BeginFrame() {
    _back = _pendingBack;
    _pendingBack = false;
    _scroll = _pendingScroll;
    _pendingScroll = 0;
    _wasHeld = _held;
    _lastPointer = _pointer;
    _samples.clear();
    if (!_pending.empty()) {
        _held = _pending.front().held;
        _pointer = _pending.front().position;
        _samples = std::move(_pending.front().samples);
        _pending.pop_front();
    }
    if (!_held) _pressConsumed = false;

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
    for (auto& f : _fingers) {
        f.fresh = false;
        if (f.releaseAfterFrame) f.down = f.releaseAfterFrame = false;
    }

    if (GetMouseButtonDown()) onFingerDown.Invoke(_pointer);
    if (_held && _wasHeld) onGesture.Invoke(_pointer - _lastPointer);
}

}  // namespace engine

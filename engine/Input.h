// Input state of one frame: the primary pointer and the touches, in screen pixels with the
// origin at the lower-left corner. A backend feeds raw state; the engine derives the phases.
// A press and a release that arrive between two frames are both kept: the press shows in the
// next frame and the release in the one after, so a quick tap is never lost. Every position the
// pointer reported is kept too, so a fast finger's path between two frames can be followed.
#pragma once

#include <deque>
#include <vector>

#include "engine/Event.h"
#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 deltaPosition;
};

class Input {
  public:
    // What the game reads.
    bool GetMouseButton(int button = 0) const { return button == 0 && _held; }
    bool GetMouseButtonDown(int button = 0) const { return button == 0 && _held && !_wasHeld; }
    bool GetMouseButtonUp(int button = 0) const { return button == 0 && !_held && _wasHeld; }
    Vec2 mousePosition() const { return _pointer; }
    // The positions the pointer reported for this frame, oldest first, the last being
    // mousePosition(); empty when it reported nothing since the last frame. A release's frame
    // holds the movements that came before the release and the release's own position.
    const std::vector<Vec2>& pointerSamples() const { return _samples; }
    const std::vector<Touch>& touches() const { return _touches; }
    int touchCount() const { return static_cast<int>(_touches.size()); }
    // The system's back action (Escape on a desktop, the back button or gesture on a phone):
    // true during the one frame after it happened.
    bool GetBackDown() const { return _back; }
    // How far the mouse wheel turned since the last frame, in notches: positive away from the
    // player (the list under the pointer goes back towards its start), negative towards.
    float scrollDelta() const { return _scroll; }
    // A screen that answers the current press with a gesture of its own (a swipe that closes
    // it) consumes it: the press then starts nothing else until the pointer is released.
    void ConsumePress() { _pressConsumed = _held; }
    bool pressConsumed() const { return _pressConsumed; }

    // Gesture layer: a finger going down, and each frame's gesture with its screen delta.
    Event<Vec2> onFingerDown;
    Event<Vec2> onGesture;  // the delta of the primary finger while it is down

    // What a backend writes before a frame.
    void SetPointer(Vec2 position, bool held);
    void SetFinger(int fingerId, Vec2 position, bool down);
    void PressBack() { _pendingBack = true; }
    void AddScroll(float notches) { _pendingScroll += notches; }

    // Called by the engine at the start of a frame.
    void BeginFrame();

  private:
    struct Finger {
        int id;
        Vec2 position;
        bool down;
        bool fresh = true;               // went down since the last frame began
        bool releaseAfterFrame = false;  // lifted before any frame saw it down
    };
    static constexpr size_t MaxSamples = 1024;
    struct PointerState {
        Vec2 position;
        bool held;
        std::vector<Vec2> samples;  // every position reported in this state, oldest first
    };

    bool _held = false, _wasHeld = false, _pressConsumed = false;
    bool _back = false, _pendingBack = false;
    float _scroll = 0, _pendingScroll = 0;
    Vec2 _pointer, _lastPointer;
    std::vector<Vec2> _samples;
    // Pointer states written since the last frame, one per press or release; movements only
    // update the newest. Each frame takes the oldest.
    std::deque<PointerState> _pending;
    std::vector<Finger> _fingers;
    std::vector<Touch> _touches;
};

}  // namespace engine

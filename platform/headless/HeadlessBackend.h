// Steps the engine with a virtual clock and scripted pointer and touch input; no window. Used
// by tests, tools and the game binary's --headless mode.
#pragma once

#include <functional>
#include <vector>

#include "engine/Engine.h"

namespace unbroken {

class HeadlessBackend {
  public:
    explicit HeadlessBackend(engine::Engine& engine, float frameTime = 1.0f / 60.0f);

    engine::Engine& engine() { return _engine; }
    float frameTime() const { return _frameTime; }

    void Step(int frames = 1);
    // Steps whole frames until at least `seconds` of virtual time have passed.
    void StepSeconds(double seconds);
    // Steps until the predicate holds or the frame budget runs out; true when it held.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames);

    // The primary finger, in screen pixels (origin lower-left). It also drives touch 0.
    void Press(engine::Vec2 screen);
    void Move(engine::Vec2 screen);
    void Release();
    bool pressed() const { return _pressed; }
    engine::Vec2 pointer() const { return _pointer; }

    engine::Vec2 WorldToScreen(engine::Vec3 world) const;
    // Presses at a node's rectangle centre, steps a frame, releases and steps again.
    bool Tap(const engine::Node& node);
    // The screen point at a node's rectangle centre.
    engine::Vec2 CentreOf(const engine::Node& node) const;
    // Whether a tap on the node would reach it: it is active and, when it is a button, no other
    // element covers its centre and it takes presses by the next frame.
    bool Reachable(const engine::Node* node) const;
    // Moves the pressed finger through the points at `speed` world units per second, one step
    // per frame, pressing at the first point when not pressed. Does not release.
    void DragWorld(const std::vector<engine::Vec3>& points, float speed);
    // The same along the polyline as a touch screen reports a finger, more often than the game
    // draws: each frame the finger covers a frame's length of the way and every point it passes
    // is a sample of its own, the last being where it is when the frame runs. Does not release.
    void SweepWorld(const std::vector<engine::Vec3>& points, float speed);

  private:
    void Apply();

    engine::Engine& _engine;
    float _frameTime;
    bool _pressed = false;
    engine::Vec2 _pointer;
};

}  // namespace unbroken

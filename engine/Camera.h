// The orthographic 2D camera. World units are the reference canvas' units (portrait 1080 x 1920,
// origin at the centre); the camera fits that canvas inside the screen and keeps its aspect.
#pragma once

#include "engine/Math.h"

namespace engine {

class Camera {
  public:
    static constexpr Vec2 ReferenceResolution{1080, 1920};

    void SetScreenSize(int width, int height);
    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }
    // Pixels per world unit.
    float scale() const { return _scale; }
    // The world rectangle the screen shows (at least the reference canvas).
    Rect VisibleWorld() const;

    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const {
        return {world.x * _scale + _width / 2.0f, world.y * _scale + _height / 2.0f};
    }
    Vec2 ScreenToViewportPoint(Vec2 screen) const;
    Vec2 ViewportToScreenPoint(Vec2 viewport) const;
    Vec3 ViewportToWorldPoint(Vec2 viewport) const {
        return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
    }
    Vec2 WorldToViewportPoint(Vec3 world) const {
        return ScreenToViewportPoint(WorldToScreenPoint(world));
    }

  private:
    int _width = 1080;
    int _height = 1920;
    float _scale = 1;
};

}  // namespace engine

// Screen, world and viewport conversions of the orthographic camera.
#include "engine/Camera.h"

#include <algorithm>

namespace engine {

// Converts between pixels, world units and viewport fractions. SetScreenSize takes the smaller of
// the two axis ratios as the scale, so the whole reference canvas fits.
void Camera::SetScreenSize(int width, int height) {
    // At least one pixel each way keeps the scale above zero for the divisions below.
    _width = std::max(width, 1);
    _height = std::max(height, 1);
    _scale = std::min(_width / ReferenceResolution.x, _height / ReferenceResolution.y);
}

Rect Camera::VisibleWorld() const {
    // A 2160 x 1920 screen has scale min(2, 1) = 1 and shows 2160 x 1920 units.
    const float w = _width / _scale, h = _height / _scale;
    return {-w / 2, -h / 2, w, h};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return {(screen.x - _width / 2.0f) / _scale, (screen.y - _height / 2.0f) / _scale, 0};
}

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    return {screen.x / _width, screen.y / _height};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const {
    return {viewport.x * _width, viewport.y * _height};
}

}  // namespace engine

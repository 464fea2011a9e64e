// Window coordinates to draw-list pixels. SDL reports the mouse in window points (top-left
// origin) and touches as fractions of the window; the draw list is in drawable pixels with the
// origin at the lower-left, which differ from points on high-DPI screens.
#pragma once

#include "engine/Math.h"

namespace unbroken {

struct ScreenMapping {
    int windowWidth = 1, windowHeight = 1;      // points
    int drawableWidth = 1, drawableHeight = 1;  // pixels

    engine::Vec2 FromWindow(float x, float y) const {
        const float sx = static_cast<float>(drawableWidth) / windowWidth;
        const float sy = static_cast<float>(drawableHeight) / windowHeight;
        return {x * sx, drawableHeight - y * sy};
    }
    // The inverse of FromWindow: draw-list pixels to window points.
    engine::Vec2 ToWindow(engine::Vec2 pixels) const {
        const float sx = static_cast<float>(windowWidth) / drawableWidth;
        const float sy = static_cast<float>(windowHeight) / drawableHeight;
        return {pixels.x * sx, (drawableHeight - pixels.y) * sy};
    }
    engine::Vec2 FromNormalized(float x, float y) const {
        return {x * drawableWidth, (1 - y) * drawableHeight};
    }
};

}  // namespace unbroken

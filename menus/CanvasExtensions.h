// Positions on the canvas, measured from its centre, of a world or screen position. Both go
// through the camera's viewport: the result is (v.x * w - w / 2, v.y * h - h / 2) for viewport
// coordinates v and the canvas rectangle's size (w, h). A null camera means the engine's camera.
#pragma once

#include "engine/Camera.h"
#include "engine/Math.h"
#include "engine/Node.h"

namespace unbroken::CanvasExtensions {

engine::Vec2 WorldToCanvas(const engine::Node& canvas, engine::Vec3 worldPosition,
                           const engine::Camera* camera = nullptr);
engine::Vec2 ScreenToCanvas(const engine::Node& canvas, engine::Vec2 screenPosition,
                            const engine::Camera* camera = nullptr);

}  // namespace unbroken::CanvasExtensions

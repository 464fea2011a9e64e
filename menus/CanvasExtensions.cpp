// Canvas-relative positions through the viewport.
#include "menus/CanvasExtensions.h"

#include "engine/Engine.h"

namespace unbroken::CanvasExtensions {
namespace {

// Passing null requires a current engine, because its camera is returned by reference.
const engine::Camera& CameraOrMain(const engine::Camera* camera) {
    return camera ? *camera : engine::Engine::Current()->camera;
}

// Moves the origin from the viewport's corner to the canvas centre. On an 800 by 600 canvas,
// (0.75, 0.5) becomes (600 - 400, 300 - 300) = (200, 0). Nothing is clamped, so points outside the
// view give positions beyond the canvas edges.
engine::Vec2 FromViewport(const engine::Node& canvas, engine::Vec2 v) {
    const engine::Vec2 size = canvas.LocalRect().Size();
    return {v.x * size.x - size.x * 0.5f, v.y * size.y - size.y * 0.5f};
}

}  // namespace

engine::Vec2 WorldToCanvas(const engine::Node& canvas, engine::Vec3 worldPosition,
                           const engine::Camera* camera) {
    return FromViewport(canvas, CameraOrMain(camera).WorldToViewportPoint(worldPosition));
}

engine::Vec2 ScreenToCanvas(const engine::Node& canvas, engine::Vec2 screenPosition,
                            const engine::Camera* camera) {
    return FromViewport(canvas, CameraOrMain(camera).ScreenToViewportPoint(screenPosition));
}

}  // namespace unbroken::CanvasExtensions

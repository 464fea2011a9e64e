// Polyline draw commands in screen pixels.
#include "engine/ui/Polyline.h"

#include "engine/Node.h"

namespace engine {

// Emits one polyline command with its points carried from the node's frame to the screen, or none
// when there are fewer than two points.
void Polyline::Draw(DrawContext& context) const {
    if (points.size() < 2) return;
    auto& c = context.Add(DrawCommand::Kind::Polyline, node(), color);
    const Rect r = node().LocalRect();
    const Affine2D& toWorld = node().localToWorld();
    c.points.reserve(points.size());
    for (Vec2 p : points) {
        Vec2 local = relativeToRect ? Vec2{r.x + p.x * r.width, r.y + p.y * r.height} : p;
        c.points.push_back(context.camera.WorldToScreenPoint(toWorld.Apply(local)));
    }
    // Thickness follows the node's horizontal scale and the camera's scale.
    c.thickness = thickness * node().lossyScale().x * context.camera.scale();
    c.closed = closed;
}

}  // namespace engine

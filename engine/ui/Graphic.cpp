// Screen quads of node rectangles and the default rectangle hit test.
#include "engine/ui/Graphic.h"

#include "engine/Node.h"

namespace engine {

// Maps between a node's own frame and the screen: drawing sends rectangle corners out through
// world space, and hit testing brings a screen point back in.
std::array<Vec2, 4> DrawContext::ScreenQuad(const Node& node) const {
    const Rect r = node.LocalRect();
    return {camera.WorldToScreenPoint(node.TransformPoint({r.x, r.y, 0})),
            camera.WorldToScreenPoint(node.TransformPoint({r.x + r.width, r.y, 0})),
            camera.WorldToScreenPoint(node.TransformPoint({r.x + r.width, r.y + r.height, 0})),
            camera.WorldToScreenPoint(node.TransformPoint({r.x, r.y + r.height, 0}))};
}

DrawCommand& DrawContext::Add(DrawCommand::Kind kind, const Node& node, Color color) {
    DrawCommand& c = list.Append();
    c.kind = kind;
    c.node = &node;
    // Group opacity multiplies the colour's own alpha: 0.8 under 0.5 draws at 0.4.
    c.color = color.WithAlpha(color.a * opacity);
    return c;
}

bool Graphic::HitTest(Vec2 screen, const Camera& camera) const {
    // In the node's frame the rectangle is axis-aligned, even when the node is rotated.
    const Vec3 local = node().InverseTransformPoint(camera.ScreenToWorldPoint(screen));
    return node().LocalRect().Contains(local.xy());
}

}  // namespace engine

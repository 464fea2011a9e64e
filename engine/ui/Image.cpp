// Drawing of pictures and panels.
#include "engine/ui/Image.h"

#include "engine/Node.h"
#include "engine/Resources.h"

namespace engine {

// Fills one draw command per picture from the node's screen quad; without a sprite it becomes a
// plain Quad with the same fields.
void Image::Draw(DrawContext& context) const {
    const auto quad = context.ScreenQuad(node());
    auto& c = context.Add(sprite.empty() ? DrawCommand::Kind::Quad : DrawCommand::Kind::Image,
                          node(), color);
    c.points.assign(quad.begin(), quad.end());
    c.image = sprite;
    c.fillAmount = fillAmount;
    // World units to pixels: radius 10 at camera scale 2 and node scale 0.5 gives 10 pixels.
    c.radius = cornerRadius * context.camera.scale() * node().lossyScale().x;
    c.rotation = node().worldRotation();
    c.material = material.get();
}

void RawImage::Draw(DrawContext& context) const {
    // Without a render target the inherited sprite drawing takes over.
    if (!texture) return Image::Draw(context);
    const auto quad = context.ScreenQuad(node());
    auto& c = context.Add(DrawCommand::Kind::RenderTexture, node(), color);
    c.points.assign(quad.begin(), quad.end());
    c.texture = texture.get();
    c.rotation = node().worldRotation();
}

void Image::SetNativeSize() {
    // When no size is found, the rectangle stays as it was.
    if (auto size = Resources::ImageSize(sprite)) node().SetSize(*size);
}

}  // namespace engine

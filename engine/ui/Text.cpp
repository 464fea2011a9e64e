// Text draw commands.
#include "engine/ui/Text.h"

#include "engine/Node.h"

namespace engine {

// Passes the text, its screen quad and its pixel sizes on as one command; empty text adds none.
void Text::Draw(DrawContext& context) const {
    if (text.empty()) return;
    const auto quad = context.ScreenQuad(node());
    auto& c = context.Add(DrawCommand::Kind::Text, node(), color);
    c.points.assign(quad.begin(), quad.end());
    c.text = text;
    c.font = font;
    const float pixels = context.camera.scale() * node().lossyScale().y;
    // Without autoSize both limits equal fontSize, leaving the renderer no room to shrink.
    c.fontSize = (autoSize ? fontSizeMax : fontSize) * pixels;
    c.minFontSize = (autoSize ? fontSizeMin : fontSize) * pixels;
    c.bold = bold;
    c.alignment = alignment;
    c.rotation = node().worldRotation();
}

}  // namespace engine

// A text run inside the node's rectangle. With autoSize the size shrinks from fontSizeMax down
// to fontSizeMin until the text fits; the renderer measures, the engine only carries the values.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
  public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string font;      // font asset name; the renderer maps it to a face per script
    std::string material;  // font material name
    float fontSize = 48;
    bool autoSize = false;
    float fontSizeMin = 18;
    float fontSizeMax = 72;
    bool bold = false;
    float lineSpacing = 0;
    TextAlignment alignment = TextAlignment::Center;

    void Draw(DrawContext& context) const override;
};

}  // namespace engine

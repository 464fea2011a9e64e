// A picture or a plain (optionally rounded) panel filling the node's rectangle.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;      // resource path of the picture; empty draws a solid panel
    float fillAmount = 1;    // horizontal fill from the left, 0 to 1
    float cornerRadius = 0;  // in world units; half the smaller side gives a disc
    bool preserveAspect = false;

    void Draw(DrawContext& context) const override;
    // Sizes the rectangle to the picture's own pixel size.
    void SetNativeSize();
};

// A texture shown as it is (for example an off-screen render target); drawn like an image.
class RawImage : public Image {};

}  // namespace engine

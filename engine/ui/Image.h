// A picture or a plain (optionally rounded) panel filling the node's rectangle.
#pragma once

#include <memory>
#include <string>

#include "engine/Material.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    std::string sprite;      // resource path of the picture; empty draws a solid panel
    float fillAmount = 1;    // horizontal fill from the left, 0 to 1
    float cornerRadius = 0;  // in world units; half the smaller side gives a disc
    bool preserveAspect = false;
    std::shared_ptr<Material> material;  // none draws the picture as it is

    void Draw(DrawContext& context) const override;
    // Sizes the rectangle to the picture's own pixel size.
    void SetNativeSize();
};

// A texture shown as it is: an off-screen render target when `texture` is set, else drawn like
// an image.
class RawImage : public Image {
  public:
    std::shared_ptr<RenderTexture> texture;

    void Draw(DrawContext& context) const override;
};

}  // namespace engine

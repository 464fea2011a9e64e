// A connected 2D polyline with a colour and a thickness. Points are in the node's own frame, or
// fractions of its rectangle when relativeToRect is set.
#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Polyline : public Graphic {
  public:
    Polyline() { raycastTarget = false; }

    std::vector<Vec2> points;
    float thickness = 10;  // in the node's units
    bool relativeToRect = false;
    bool closed = false;

    void Draw(DrawContext& context) const override;
};

}  // namespace engine

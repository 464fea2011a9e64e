// Base of everything drawn: a component with a colour that emits draw commands for its node and,
// when it is a raycast target, catches taps inside its rectangle.
#pragma once

#include <array>

#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DrawList.h"

namespace engine {

struct DrawContext {
    DrawList& list;
    const Camera& camera;
    float opacity = 1;  // product of the fading groups above

    // The node's rectangle as four screen corners, lower-left first, counter-clockwise.
    std::array<Vec2, 4> ScreenQuad(const Node& node) const;
    DrawCommand& Add(DrawCommand::Kind kind, const Node& node, Color color);
};

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    virtual void Draw(DrawContext& context) const = 0;
    // Whether a screen point falls on this graphic.
    virtual bool HitTest(Vec2 screen, const Camera& camera) const;
};

}  // namespace engine

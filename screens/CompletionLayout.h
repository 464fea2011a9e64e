// Lays out the game screen while a completion panel shows, so that the finished figure (the
// level's reward moment) stays whole on screen: in a tall window the panel keeps its place at
// the bottom and the figure fits above it; in a wide one the panel moves beside the figure. The
// figure shrinks only when it would not fit otherwise. Everything returns to its authored place
// once the panel goes.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Node;
}

namespace unbroken {

class BaseLevel;

class CompletionLayout : public engine::Component {
  public:
    engine::Ref<engine::Node> panel;           // the completion panel
    engine::Ref<engine::Node> levelContainer;  // holds the level's figure
    engine::Ref<engine::Node> topPanel;        // the figure stays below it
    engine::Ref<engine::Node> completeBanner;  // the check mark shown over the figure's top
    engine::Ref<engine::Node> shine;           // the glow behind the figure, moved with it
    engine::Ref<engine::Node> celebration;     // the confetti, bursting behind the panel's top
    float margin = 30;                         // world units kept free around the figure
    float bottomClearance = 170;               // the advertising banner along the bottom edge

    // The figure's extent in world units as the level shows it now (its points on every line,
    // widened by the stroke's thickness); empty when there is no figure.
    static engine::Rect FigureBounds(const BaseLevel& level);

    void LateUpdate() override;

  private:
    // Where a node was authored, relative to its parent's rectangle.
    struct Placement {
        engine::Vec2 anchoredPosition;
        engine::Vec3 scale;
    };
    void Apply(const BaseLevel& level);
    void Restore();

    bool _applied = false;
    Placement _container, _shine, _panel, _banner, _celebration;
};

}  // namespace unbroken

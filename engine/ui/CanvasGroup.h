// A fading group: its opacity applies to everything below it; it can stop its subtree from
// catching taps or from being interactable.
#pragma once

#include "engine/Component.h"

namespace engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

// A touch receiver: taps reach the elements below it only while it is enabled.
class GraphicRaycaster : public Component {
  public:
    // A modal receiver keeps every press that lands on its elements: the press is consumed, so
    // what reads the pointer directly below it (a level's figure) never takes it for its own.
    bool modal = false;
};

// Clips everything below it to its node's rectangle.
class RectMask : public Component {};

}  // namespace engine

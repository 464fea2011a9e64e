// A tappable element: a tap that starts and ends on it raises onClick while it is interactable.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Button : public Component {
  public:
    Event<> onClick;
    bool interactable = true;
    // A press that begins at or before this moment of the game clock (seconds) does not click
    // the button: one that appears under a finger already on its way, or that must have been
    // seen a moment before it is pressed, sets it.
    double pressableAfter = -1e300;

    // Interactable here and in every fading group above it.
    bool IsInteractable() const;
    void Click() { onClick.Invoke(); }
};

}  // namespace engine

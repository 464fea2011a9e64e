// A tappable element: a tap that starts and ends on it raises onClick while it is interactable.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {

class Button : public Component {
  public:
    Event<> onClick;
    bool interactable = true;

    // Interactable here and in every fading group above it.
    bool IsInteractable() const;
    void Click() { onClick.Invoke(); }
};

}  // namespace engine

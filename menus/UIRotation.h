// Turns its node steadily about the axis facing the viewer, `speed` degrees per second of frame
// time (negative turns clockwise).
#pragma once

#include "engine/Component.h"

namespace unbroken {

class UIRotation : public engine::Component {
  public:
    float speed = 0;

    void Start() override;
    void Update() override;
};

}  // namespace unbroken

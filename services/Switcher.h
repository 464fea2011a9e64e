// An animated two-state switch: a knob that slides between a left (off) and a right (on) end,
// takes the knob picture of its state and, optionally, tints the track by the knob's position.
// The player flips it with SwapState, which raises onChangeState; code that sets `state` raises
// nothing.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace engine {
class Node;
}

namespace unbroken {

class Switcher : public engine::Component {
  public:
    engine::Ref<engine::Node> leftTransform;      // the knob's place when off
    engine::Ref<engine::Node> rightTransform;     // the knob's place when on
    engine::Ref<engine::Node> buttonTransform;    // the knob
    engine::Ref<engine::Node> externalTransform;  // a foreign target the knob follows instead
    engine::Ref<engine::Image> leftImage;         // knob picture (sprite and colour) when off
    engine::Ref<engine::Image> rightImage;        // knob picture when on
    engine::Ref<engine::Image> buttonImage;       // the knob's image
    engine::Ref<engine::Image> externalImage;     // picture and size taken from the foreign target
    float switchSpeed = 500;                      // local units per second
    bool notUseDefaultState = false;
    bool state = false;
    bool instantStateChange = false;
    bool useColor = false;
    engine::Color leftColor;
    engine::Color rightColor;

    engine::Event<bool> onChangeState;

    void OnEnable() override;
    void Update() override;

    void SwapState();
    void UpdateButton();
    void SetExternal(engine::Node* target, engine::Image* image);

    float distance() const { return _distance; }
    float distanceToLeft() const { return _distanceToLeft; }

  private:
    engine::Vec3 StateEnd() const;
    void Tint();

    float _distance = 0;
    float _distanceToLeft = 0;
    engine::Ref<engine::Image> _backgroundImage;
    float _size = 0;
};

}  // namespace unbroken

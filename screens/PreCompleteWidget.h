// The completion banner: shown with a vibration and, with the program animation, grown in over
// `showTime` seconds. It stays until the game screen hides it for the next level.
#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/CanvasGroup.h"

namespace unbroken {

class PreCompleteWidget : public engine::Component {
  public:
    // Plays the banner's clip, when it has one.
    engine::Ref<engine::Animation> animation;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float showTime = 1;
    bool playProgramAnimation = false;

    void Init();

  private:
    static engine::Task Grow(engine::Ref<PreCompleteWidget> banner);
};

}  // namespace unbroken

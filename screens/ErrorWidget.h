// One error marker: shown where the mistake happened, then faded out (and, with the program
// animation, swelled in and shrunk out) over `showTime` seconds.
#pragma once

#include "engine/Animation.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/CanvasGroup.h"

namespace unbroken {

class ErrorWidget : public engine::Component {
  public:
    // Plays the marker's clip, when it has one.
    engine::Ref<engine::Animation> anima;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float showTime = 1;
    bool playProgramAnimation = false;

    void Init();

  private:
    static engine::Task Fade(engine::Ref<ErrorWidget> marker);
};

}  // namespace unbroken

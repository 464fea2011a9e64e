// A text or picture hint panel. The first opening on a level is paid in keys and recorded; a
// panel with a get-hint button offers a second hint, paid in keys or by an advertisement.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace unbroken {

class HintWidget : public engine::Component {
  public:
    engine::Ref<engine::Text> costText;
    engine::Ref<engine::Text> hintText;
    engine::Ref<engine::Text> hintText2;
    // Null on the picture panel, which has no second hint.
    engine::Ref<engine::Node> getHintButton;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> imageKey;
    engine::Ref<engine::Node> number2;

    // Sprites are picture paths; an empty path is no picture.
    void Show(int cost, const std::string& hint, const std::string& hint2,
              const std::string& sprite, const std::string& sprite2);
    void OnButtonCloseClicked();
    void OnButtonGetHint();
    void OpenSecondHint();
};

}  // namespace unbroken

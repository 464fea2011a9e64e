// Confirmation of a key-paid level skip: shows the cost and runs the skip when confirmed.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace unbroken {

class SkipLevelWidget : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Text>> costTexts;

    void Show(int cost, std::function<void()> onSkipAction);
    void OnButtonCloseClicked();
    void OnButtonSkipClicked();

  private:
    std::function<void()> _onSkipAction;
};

}  // namespace unbroken

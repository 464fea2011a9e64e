// Offer to watch an advertisement for keys, shown when the player lacks keys for what they asked.
#pragma once

#include <functional>

#include "engine/Component.h"

namespace unbroken {

class NeedMoreKeysWidget : public engine::Component {
  public:
    void Show(std::function<void()> onWatchAdAction);
    void OnButtonCloseClicked();
    void OnButtonWatchAdClicked();

  private:
    std::function<void()> _onWatchAdAction;
};

}  // namespace unbroken

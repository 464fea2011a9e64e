// Opens the rank pop-up after a completion that lifts the player to a higher IQ rank; replays
// and completions within a rank leave it closed.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace unbroken {

class IQLevelPopup;
class IQLevelPresenter;

class IQRankWatcher : public engine::Component {
  public:
    engine::Ref<IQLevelPresenter> presenter;
    engine::Ref<IQLevelPopup> popup;
    // Lets the bar fill its segment and the completion panel settle before the card opens.
    float delay = 1.2f;

    void OnLevelComplete();

    void Start() override;
    void OnDestroy() override;

  private:
    engine::Task Announce();

    int _rank = 0;
    engine::Subscription<> _levelComplete;
};

}  // namespace unbroken

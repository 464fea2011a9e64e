// One day's tile of the daily reward panel: its caption, its key amount and one of three looks
// (in focus, collected, still to come).
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace unbroken {

class DailyButton : public engine::Component {
  public:
    std::vector<engine::Ref<engine::Text>> dayText;
    std::vector<engine::Ref<engine::Text>> rewardText;
    engine::Ref<engine::Node> active;
    engine::Ref<engine::Node> passive;
    engine::Ref<engine::Node> locked;
    engine::Ref<engine::Button> button;

    // `fromMenu`: the view after today's collection, where the day just collected is in focus.
    void Init(int day, bool fromMenu);
    int day() const { return _day; }

  private:
    int _day = 0;
};

}  // namespace unbroken

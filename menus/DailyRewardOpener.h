// Offers the daily reward when the game screen starts and the day's keys are still due. A
// profile made today goes straight into its first levels; the offer starts on the next day.
// While the panel is up the level is hidden, so no stroke can be drawn under it.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "persistence/DateTimeExtensions.h"

namespace unbroken {

class DailyRewardWidget;

class DailyRewardOpener : public engine::Component {
  public:
    engine::Ref<DailyRewardWidget> widget;
    engine::Ref<engine::Node> levelContainer;

    static bool OpensAtStartUp(DateTime profileCreated, DateTime lastCollected, DateTime today);

    void Start() override;
    void OnDestroy() override;

  private:
    engine::EventToken _closeToken = 0;
    bool _subscribed = false;
};

}  // namespace unbroken

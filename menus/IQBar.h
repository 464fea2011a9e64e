// The segmented IQ bar of the game screen: one segment per completed level within a block of S
// levels (S = the number of segments), the block's two ends as counts, and a pulse of the end
// circle when a block fills up.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace unbroken {

class GameController;
class IQLevelPresenter;

class IQBar : public engine::Component {
  public:
    engine::Ref<engine::Text> beginText;
    engine::Ref<engine::Text> endText;
    engine::Ref<engine::Node> endCircleTransform;
    std::vector<engine::Ref<engine::Image>> fillImages;
    float fillTime = 0.5f;
    float animateScale = 1.5f;
    float animateTime = 0.5f;
    // The source of the completed-level count; without one the profile's records are counted.
    engine::Ref<IQLevelPresenter> presenter;

    void UpdateBeginEnd();
    void OnLevelComplete();

    int currentLevelIndex() const { return _currentLevelIndex; }
    int lastCompleteCount() const { return _lastCompleteCount; }

    void Start() override;
    void OnDestroy() override;

  private:
    int CompletedLevelCount() const;
    static engine::Task Animate(engine::Ref<IQBar> bar);

    int _currentLevelIndex = 0;
    int _lastCompleteCount = 0;
    engine::Ref<GameController> _controller;
    engine::EventToken _completeToken = 0;
};

}  // namespace unbroken

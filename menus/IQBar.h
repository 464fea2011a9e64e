// The segmented IQ bar of the game screen: one segment per completed level within a block of S
// levels (S = the number of segments), the block's two ends as counts, and a pulse of the end
// circle when a block fills up. It counts the profile's levelCompleteCount, as the level number
// and the menu do, and its last block ends at the last level of the play order.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace unbroken {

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
    // The source of the completed-level count; without one the profile's levelCompleteCount.
    engine::Ref<IQLevelPresenter> presenter;

    void UpdateBeginEnd();
    void OnLevelComplete();

    int currentLevelIndex() const { return _currentLevelIndex; }
    int lastCompleteCount() const { return _lastCompleteCount; }

    void Start() override;
    void OnDestroy() override;

  private:
    int CompletedLevelCount() const;
    // Shows the block holding `completed` levels; segments past the last level are hidden.
    void ShowCount(int completed);
    // The segments of the block shown, fewer than S in a last block cut short.
    int ShownSegments() const;
    static engine::Task Animate(engine::Ref<IQBar> bar);

    int _currentLevelIndex = 0;
    int _lastCompleteCount = 0;
    int _blockBegin = 0, _blockEnd = 0;
    engine::Subscription<> _levelComplete;
};

}  // namespace unbroken

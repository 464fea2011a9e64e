// The skip confirmation's buttons.
#include "screens/SkipLevelWidget.h"

#include <string>

#include "engine/Node.h"
#include "services/AudioSettings.h"

namespace unbroken {

// Writes the cost into each text that is set and keeps the skip action until it is confirmed.
// Closing hides the panel without running the action.
void SkipLevelWidget::Show(int cost, std::function<void()> onSkipAction) {
    for (auto& text : costTexts)
        if (text) text->text = std::to_string(cost);
    _onSkipAction = std::move(onSkipAction);
    node().SetActive(true);
}

void SkipLevelWidget::OnButtonCloseClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    node().SetActive(false);
}

void SkipLevelWidget::OnButtonSkipClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // Hidden first, so whatever the action shows is not covered by this panel.
    node().SetActive(false);
    if (_onSkipAction) _onSkipAction();
}

}  // namespace unbroken

// The offer's buttons.
#include "screens/NeedMoreKeysWidget.h"

#include "engine/Node.h"
#include "services/AudioSettings.h"

namespace unbroken {

// Keeps the caller's action from Show until the watch button runs it. Closing only hides the
// panel; the action stays stored until the next Show replaces it.
void NeedMoreKeysWidget::Show(std::function<void()> onWatchAdAction) {
    _onWatchAdAction = std::move(onWatchAdAction);
    node().SetActive(true);
}

void NeedMoreKeysWidget::OnButtonCloseClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    node().SetActive(false);
}

void NeedMoreKeysWidget::OnButtonWatchAdClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // Hidden before the action runs, so an action that shows this panel again is not undone.
    node().SetActive(false);
    if (_onWatchAdAction) _onWatchAdAction();
}

}  // namespace unbroken

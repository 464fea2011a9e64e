// The game screen's side of the level's hint view (the overlay, the tutorial hand and text, and
// the states that pause the trail or hold back the final picture) and of the controller's
// screen port (the level container, showing the screen for a level).
#include "engine/Node.h"
#include "screens/GameWindow.h"
#include "screens/WindowManager.h"
#include "services/LocalizedItem.h"

namespace unbroken {

bool GameWindow::HasHintLine() const {
    return static_cast<bool>(hintOverlay.hintLineObject);
}

bool GameWindow::HintLineShown() const {
    return hintOverlay.hintLineObject && hintOverlay.hintLineObject->activeSelf();
}

void GameWindow::HideHintLine() {
    if (hintOverlay.hintLineObject) hintOverlay.hintLineObject->SetActive(false);
}

void GameWindow::HideHintButton() {
    if (hintButtonLooks.hintButton) hintButtonLooks.hintButton->SetActive(false);
}

std::string GameWindow::TutorialHandTemplate() const {
    return hintOverlay.tutorialHand;
}

void GameWindow::ShowTutorialText(bool shown, const std::string& textId) {
    if (!hintOverlay.tutorialText) return;
    if (shown)
        if (auto* caption = hintOverlay.tutorialText->GetComponent<LocalizedItem>())
            caption->SetStringId(textId.empty() ? TutorialTextId : textId);
    hintOverlay.tutorialText->SetActive(shown);
}

bool GameWindow::HintPaused() const {
    return !node().activeInHierarchy() || (levelListWidget && levelListWidget->activeSelf());
}

bool GameWindow::CoversLevel() const {
    return whiteShroud && whiteShroud->alpha > 0 && whiteShroud->node().activeInHierarchy();
}

engine::Node* GameWindow::LevelContainer() const {
    return levelContainer.Get();
}

void GameWindow::ShowForLevel() {
    if (!node().activeInHierarchy()) WindowManager::ShowWindow(typeid(GameWindow), true, false, {});
}

}  // namespace unbroken

// The game screen's side of the level's hint view: the overlay, the tutorial hand and text, and
// the states that pause the trail or hold back the final picture.
#include "engine/Node.h"
#include "screens/GameWindow.h"

namespace unbroken {

bool GameWindow::HasHintLine() const {
    return static_cast<bool>(hintLineObject);
}

bool GameWindow::HintLineShown() const {
    return hintLineObject && hintLineObject->activeSelf();
}

void GameWindow::HideHintLine() {
    if (hintLineObject) hintLineObject->SetActive(false);
}

void GameWindow::HideHintButton() {
    if (hintButton) hintButton->SetActive(false);
}

std::string GameWindow::TutorialHandTemplate() const {
    return tutorialHand;
}

void GameWindow::ShowTutorialText(bool shown) {
    if (tutorialText) tutorialText->SetActive(shown);
}

bool GameWindow::HintPaused() const {
    return !node().activeInHierarchy() || (levelListWidget && levelListWidget->activeSelf());
}

bool GameWindow::CoversLevel() const {
    return whiteShroud && whiteShroud->alpha > 0 && whiteShroud->node().activeInHierarchy();
}

}  // namespace unbroken

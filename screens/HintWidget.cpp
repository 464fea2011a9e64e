// Hint panel contents, the key payment per level and the second hint.
#include "screens/HintWidget.h"

#include "config/GameSettings.h"
#include "engine/Node.h"
#include "flow/GameController.h"
#include "monetisation/AdsManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserHelpLevelTable.h"
#include "persistence/UserTable.h"
#include "services/AudioSettings.h"

namespace unbroken {

namespace {

// Fills and opens a hint panel according to how much help the level already has on record. Show
// charges and records the first opening, then uses the count to choose between the get-hint button
// and the second hint itself. OnButtonGetHint reaches OpenSecondHint directly when the keys
// suffice and through a video otherwise, and OpenSecondHint relies on the text and sprite that
// Show left in place.
int LevelNumber() {
    return GameController::instance ? GameController::instance->LevelIndex() : 0;
}

int HintCost() {
    return GameSettings::Instance().hintCostInKeys;
}

void ShowIfPresent(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void HintWidget::Show(int cost, const std::string& hint, const std::string& hint2,
                      const std::string& sprite, const std::string& sprite2) {
    ShowIfPresent(number2, !hint2.empty() || !sprite2.empty());
    const int level = LevelNumber();
    int bought = UserDBManager::userHelpLevel ? UserDBManager::userHelpLevel->GetHelp(level) : 0;
    if (bought == 0) {
        // The panel opens even when the player lacks the keys; nothing is taken then.
        if (UserDBManager::user) UserDBManager::user->RemoveKey(cost);
        if (UserDBManager::userHelpLevel) UserDBManager::userHelpLevel->AddHelp(level);
        if (costText) costText->text = std::to_string(-cost);
        if (imageKey) imageKey->node().SetActive(true);
        bought = 1;
    } else {
        if (costText) costText->text.clear();
        if (imageKey) imageKey->node().SetActive(false);
    }
    if (hintText) hintText->text = hint;
    if (hintText2) hintText2->text = hint2;
    if (getHintButton) {
        if (hintText) hintText->node().SetActive(true);
        if (hintText2) hintText2->node().SetActive(bought >= 2 && sprite2.empty());
        getHintButton->SetActive(bought <= 1 && !hint2.empty());
        if (image) {
            image->sprite = sprite2;
            image->node().SetActive(bought >= 2 && !sprite2.empty());
        }
    } else if (image) {
        image->sprite = sprite;
        image->node().SetActive(!sprite.empty());
    }
    if (GameController::instance) GameController::instance->hintUsed += 1;
    node().SetActive(true);
}

void HintWidget::OnButtonGetHint() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // Without a profile the player counts as having no keys, so any positive cost leads to the
    // video.
    const int keys = UserDBManager::user ? UserDBManager::user->Current().keyCount.GetValue() : 0;
    if (keys >= HintCost()) {
        OpenSecondHint();
    } else if (AdsManager::Instance) {
        // The panel can be destroyed while the video plays, so the callback holds a reference it
        // can test instead of a bare this.
        engine::Ref<HintWidget> self = this;
        AdsManager::Instance->ShowVideo(true, "add_key_hint2", [self] {
            if (self) self->OpenSecondHint();
        });
    }
}

void HintWidget::OpenSecondHint() {
    if (UserDBManager::user) UserDBManager::user->RemoveKey(HintCost());
    if (UserDBManager::userHelpLevel) UserDBManager::userHelpLevel->AddHelp(LevelNumber());
    ShowIfPresent(getHintButton, false);
    const bool hasPicture = image && !image->sprite.empty();
    if (hintText2) hintText2->node().SetActive(!hasPicture);
    if (image) image->node().SetActive(hasPicture);
}

void HintWidget::OnButtonCloseClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    node().SetActive(false);
}

}  // namespace unbroken

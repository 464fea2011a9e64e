// Main menu flows. Subscriptions follow the menu's visibility: made when it is enabled, removed
// when it is disabled, so a hidden menu reacts to nothing.
#include "menus/MenuWindow.h"

#include <string>

#include "engine/Node.h"
#include "flow/GameController.h"
#include "menus/Chapters.h"
#include "menus/CollectionScroller.h"
#include "menus/DailyRewardWidget.h"
#include "menus/IQCollectionScroller.h"
#include "menus/IQLevelPresenter.h"
#include "menus/LevelListWidget.h"
#include "monetisation/InAppManager.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"
#include "services/LocalizedFormat.h"
#include "services/LocalizedItem.h"

namespace unbroken {
namespace {

// Runs the main menu: it fills the rank, chapter and key texts, opens and closes the panels, and
// starts play. Enabling the menu reloads its lists, subscribes to the controller, profile,
// purchase and daily reward events, and then reads the present values; later key changes arrive
// through the subscriptions. Panel buttons flip a node's active state, while the game and settings
// screens are opened through WindowManager. Profile, controller and most scene references are
// tested before use, so an absent one skips its step.
void Toggle(engine::Node* node) {
    if (node) node->SetActive(!node->activeSelf());
}

void LoadList(engine::Node* widget) {
    if (!widget) return;
    if (auto* scroller = widget->GetComponentInChildren<IQCollectionScroller>(true))
        scroller->LoadData();
}

}  // namespace

void MenuWindow::OnEnable() {
    if (levelListWidget)
        if (auto* list = levelListWidget->GetComponentInChildren<CollectionScroller>(true))
            list->LoadData();
    LoadList(iqLevelListWidget.Get());
    LoadList(shopWidget.Get());
    // Events report only changes, so the calls after this one read the values as they stand now.
    SetupEvents();
    OnKeyChangeCount();
    OnKeyChangeCount();
    SetupCurrentLevel();
    SetupChapter();
    if (coverGameScreen) coverGameScreen();
}

void MenuWindow::Start() {
    if (dailyRewardWidget) dailyRewardWidget->Show(false);
}

void MenuWindow::OnDisable() {
    ResetEvents();
}

void MenuWindow::OnDestroy() {
    // The panel and the tables may outlive the menu; their handlers must not call into it.
    _subscriptions.clear();
    // Reset together with the list, because SetupEvents does nothing while it is set. ResetEvents
    // relies on this when a disabled menu is enabled again.
    _subscribed = false;
}

void MenuWindow::SetupEvents() {
    // When ResetEvents has kept the subscriptions, this stops the next enable from adding a second
    // set, which would run every handler twice.
    if (_subscribed) return;
    _subscribed = true;
    // A source that does not exist at this moment is passed over, and the flag above keeps it from
    // being tried again until the subscriptions are reset.
    if (auto* controller = GameController::instance)
        _subscriptions.emplace_back(controller->onLevelBeginLoad, [this] { DisableLevelWidget(); });
    if (UserDBManager::user)
        _subscriptions.emplace_back(UserDBManager::user->onChangeKeyCount,
                                    [this] { OnKeyChangeCount(); });
    if (auto* inApp = InAppManager::instance) {
        _subscriptions.emplace_back(inApp->onPurchaseInit, [this] { OnPurchaseBegin(); });
        _subscriptions.emplace_back(inApp->onPurchaseCompleted, [this] { OnPurchaseEnd(); });
        _subscriptions.emplace_back(inApp->onPurchaseFailed, [this] { OnPurchaseEnd(); });
    }
    if (dailyRewardWidget)
        _subscriptions.emplace_back(dailyRewardWidget->OnWidgetClose,
                                    [this] { OnDailyRewardClose(); });
}

void MenuWindow::ResetEvents() {
    if (!GameController::instance) return;
    OnDestroy();
}

void MenuWindow::SetupChapter() {
    // Uses the same position as the level list: the level in play, or the profile's last loaded
    // level before one has loaded.
    if (chapterText)
        chapterText->text = chapters::Title(chapters::Of(LevelListWidget::PlayerPosition()));
}

void MenuWindow::SetupCurrentLevel() {
    if (!iQLevelPresenter) return;
    const auto& ranks = iQLevelPresenter->LevelData();
    if (ranks.empty()) return;
    const int k = iQLevelPresenter->GetPlayerIQLevel();
    // The index is in range because the table is not empty and RankFor then returns 0 to size - 1.
    const IQLevelData& rank = ranks[k];
    if (currentLevelImage) currentLevelImage->sprite = rank.levelSprite;
    if (currentLevelNumber)
        currentLevelNumber->text = LocalizedFormat(rank.levelNumberText, {std::to_string(k + 1)});
    if (currentLevelName) currentLevelName->text = LocalizedFormat(rank.levelName);
    const bool last = k + 1 >= static_cast<int>(ranks.size());
    if (nextLevelRequired) nextLevelRequired->node().SetActive(!last);
    if (last) return;
    // Counted the way RankFor counts: with 6 levels completed and a next requirement of 10, 9
    // completions reach the rank and 3 remain.
    const int remaining =
        IQLevelPresenter::LevelsToNext(iQLevelPresenter->CompletedLevelCount(), k, ranks);
    if (nextLevelRequired)
        nextLevelRequired->text =
            LocalizedCountFormat(iQLevelPresenter->LevelsToNextIQLevel(), remaining);
    if (playText)
        if (auto* item = playText->node().GetComponent<LocalizedItem>())
            item->ApplyLocalizedString();
}

void MenuWindow::StartGame(bool sound) {
    if (sound) AudioSettings::PlaySound(SoundTypes::TapButton);
    // Taking typeid of the dereferenced pointer gives the screen's concrete class; the pointer's
    // own type would name only BaseWindow.
    if (auto* screen = gameScreen.Get()) WindowManager::ShowWindow(typeid(*screen), true, false);
    if (auto* controller = GameController::instance) controller->LoadCurrentLevel();
}

void MenuWindow::OnButtonShowLevelsClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    Toggle(levelListWidget.Get());
}

void MenuWindow::OnButtonShowIQLevelsClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    Toggle(hintIcon.Get());
    Toggle(iqLevelListWidget.Get());
}

void MenuWindow::OnButtonShop() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    Toggle(hintIcon.Get());
    Toggle(shopWidget.Get());
}

void MenuWindow::OnButtonDailyReward() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    Toggle(hintIcon.Get());
    if (!dailyRewardWidget) return;
    Toggle(&dailyRewardWidget->node());
    // Tested after the toggle, so Show runs when the tap opened the panel and not when it closed
    // it.
    if (dailyRewardWidget->node().activeSelf()) dailyRewardWidget->Show(true);
}

void MenuWindow::OnButtonSettings() {
    if (auto* screen = settingsScreen.Get())
        WindowManager::ShowWindow(typeid(*screen), true, false);
}

void MenuWindow::OnAdNotReadyWidget() {
    Toggle(adNotReadyWidget.Get());
}

void MenuWindow::DisableLevelWidget() {
    // Sets the state outright instead of toggling, since a level can begin to load while the list
    // is already closed.
    if (levelListWidget && levelListWidget->activeSelf()) levelListWidget->SetActive(false);
}

void MenuWindow::OnKeyChangeCount() {
    if (keyCountText && UserDBManager::user)
        keyCountText->text = std::to_string(UserDBManager::user->Current().keyCount.GetValue());
}

void MenuWindow::OnPurchaseBegin() {
    if (!_purchaseEnd && shopWaitingPanel) shopWaitingPanel->SetActive(true);
    _purchaseEnd = false;
}

void MenuWindow::OnPurchaseEnd() {
    if (shopWaitingPanel) shopWaitingPanel->SetActive(false);
    _purchaseEnd = true;
}

void MenuWindow::OnDailyRewardClose() {
    // The panel also goes out of sight when the whole menu closes; only its own closing counts.
    if (!node().activeInHierarchy() || !dailyRewardWidget || dailyRewardWidget->node().activeSelf())
        return;
    // The table must exist and be empty; when it is not loaded, the player stays in the menu.
    if (UserDBManager::userCompleteLevel && UserDBManager::userCompleteLevel->Count() == 0)
        StartGame(false);
}

void MenuWindow::OnKeyAdded(int amount) {
    if (!hintAnimation) {
        AddKey(amount);
        return;
    }
    // The keys may land after the menu is gone. The callback therefore holds a Ref and tests it,
    // and without a menu it adds the keys to the profile directly so that they are not lost.
    engine::Ref<MenuWindow> self = this;
    hintAnimation(amount, [self](int landed) {
        if (self)
            self->AddKey(landed);
        else if (UserDBManager::user)
            UserDBManager::user->AddKey(landed);
    });
}

void MenuWindow::AddKey(int amount) {
    if (UserDBManager::user) UserDBManager::user->AddKey(amount);
}

}  // namespace unbroken

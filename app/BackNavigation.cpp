// The back action per screen.
#include "app/BackNavigation.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "menus/DailyRewardWidget.h"
#include "menus/FigureEditorWindow.h"
#include "menus/FigurePlayWindow.h"
#include "menus/FiguresWindow.h"
#include "menus/MenuWindow.h"
#include "screens/GameWindow.h"
#include "screens/HintWidget.h"
#include "screens/NeedMoreKeysWidget.h"
#include "screens/SkipLevelWidget.h"
#include "screens/WindowManager.h"
#include "services/SettingsWindow.h"

namespace unbroken {
namespace {

bool Shown(const engine::Ref<engine::Node>& node) {
    return node && node->activeSelf();
}

// The panels in drawing order, so the last one shown is the one on top.
void BackOnMenu(MenuWindow& menu) {
    if (Shown(menu.shopWaitingPanel)) return;  // a purchase is being decided
    if (Shown(menu.adNotReadyWidget)) {
        menu.OnAdNotReadyWidget();
    } else if (menu.dailyRewardWidget && menu.dailyRewardWidget->node().activeSelf()) {
        // The panel that hands out the day's keys waits for its answer; only the view closes.
        DailyRewardWidget& daily = *menu.dailyRewardWidget;
        if (daily.buttonClose && daily.buttonClose->node().activeSelf()) daily.Close();
    } else if (Shown(menu.shopWidget)) {
        menu.OnButtonShop();
    } else if (Shown(menu.iqLevelListWidget)) {
        menu.OnButtonShowIQLevelsClicked();
    } else if (Shown(menu.levelListWidget)) {
        menu.OnButtonShowLevelsClicked();
    }
}

// A prompt shown over the level closes as its own close button would; false when it is hidden.
template <typename Prompt>
bool CloseIfShown(const engine::Ref<Prompt>& prompt) {
    if (!prompt || !prompt->node().activeSelf()) return false;
    prompt->OnButtonCloseClicked();
    return true;
}

// A prompt over the level closes before the screen gives way.
bool ClosePromptOnGame(const GamePopups& popups) {
    return CloseIfShown(popups.getMoreKeysWidget) || CloseIfShown(popups.needMoreKeysWidget) ||
           CloseIfShown(popups.skipLevelWidget) || CloseIfShown(popups.bigPicHintWidget) ||
           CloseIfShown(popups.hintWidget);
}

// In drawing order, the one on top first: the not-ready notice, the ending, the rating prompt
// (which waits for its answer), the level list, then the prompts over the level.
void BackOnGame(GameWindow& game) {
    if (Shown(game.adNotReadyWidget)) {
        game.CloseAdNotReadyWidget();
        return;
    }
    if (Shown(game.endingWidget)) {
        game.endingWidget->SetActive(false);  // as its own button closes it
        return;
    }
    if (Shown(game.rateUsWidget)) return;
    if (Shown(game.levelListWidget)) {
        game.OnButtonShowLevelsClicked();
        return;
    }
    if (ClosePromptOnGame(game.popups)) return;
    if (WindowManager::GetWindow<MenuWindow>()) WindowManager::ShowWindow<MenuWindow>();
}

}  // namespace

void BackNavigation::Update() {
    if (engine::Engine::Current()->input.GetBackDown()) Back();
}

void BackNavigation::Back() {
    if (systemOverlayBack && systemOverlayBack()) return;
    BaseWindow* current = WindowManager::CurrentWindow();
    if (auto* menu = dynamic_cast<MenuWindow*>(current))
        BackOnMenu(*menu);
    else if (auto* game = dynamic_cast<GameWindow*>(current))
        BackOnGame(*game);
    else if (auto* settings = dynamic_cast<SettingsWindow*>(current))
        settings->OnButtonBackClicked();
    else if (auto* figures = dynamic_cast<FiguresWindow*>(current))
        figures->OnButtonBack();
    else if (auto* play = dynamic_cast<FigurePlayWindow*>(current))
        play->OnButtonBack();
    else if (auto* editor = dynamic_cast<FigureEditorWindow*>(current))
        editor->OnButtonBack();
}

}  // namespace unbroken

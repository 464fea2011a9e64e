// Start-up, per-frame work, level lifecycle, completion sequence and buttons of the game screen.
#include "screens/GameWindow.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "common/TextFormat.h"
#include "common/URandom.h"
#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "core/LineDraw.h"
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "flow/GameController.h"
#include "monetisation/AdsManager.h"
#include "monetisation/AnalyticsService.h"
#include "persistence/DateTimeExtensions.h"
#include "persistence/UserCompleteLevelTable.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "screens/HintWidget.h"
#include "screens/NeedMoreKeysWidget.h"
#include "screens/PreCompleteWidget.h"
#include "screens/WindowManager.h"
#include "services/AudioSettings.h"
#include "services/LocaleService.h"
#include "services/LocalizedFormat.h"
#include "services/SettingsWindow.h"
#include "services/Vibration.h"

namespace unbroken {

// Turns the controller's events into what the player sees on the game screen. OnEnable runs
// StartUp once, which subscribes to those events and asks for a level if none is there. A level
// then passes through OnLevelBeginLoad, OnLevelLoaded and OnLevelComplete, and the last of these
// starts CompleteSequence and ShowShine as tasks. _completionPending and _completionAdvanced
// record how far a completion got, so that one cut short by the screen closing can be finished in
// OnEnable without moving the position twice. Controller, ads, analytics and profile are looked up
// at each use and tested for null, so the screen also works without them.
engine::Vec2 GameWindow::lastTouchPosition;
bool GameWindow::showErrorOnScreenCenter = false;

namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

bool OwnActive(const engine::Ref<engine::Node>& node) {
    return node && node->activeSelf();
}

// Counts from 1: 1 January gives 1 and 1 February gives 32, because 31 days have passed since jan1
// and one is added.
int DayOfYear(DateTime t) {
    const auto days = std::chrono::floor<std::chrono::days>(t);
    const std::chrono::year_month_day ymd{days};
    const auto jan1 = std::chrono::local_days{ymd.year() / std::chrono::January / 1};
    return static_cast<int>((days - jan1).count()) + 1;
}

// Without a locale service the text becomes a visible "[Error=id]" marker instead of an empty
// label.
std::string Localized(const std::string& id, int number) {
    auto* locale = LocaleService::Instance();
    const std::string format = locale ? locale->GetString(id) : "[Error=" + id + "]";
    return FormatText(format, {std::to_string(number)});
}

}  // namespace

void GameWindow::OnEnable() {
    // Runs each time the screen is shown, but subscriptions and the first load must happen once,
    // so later calls stop here. The only work left for them is a completion whose sequence is no
    // longer running; a sequence still running is left to reach its own end.
    if (_startedUp) {
        if (_completionPending && !_completeSequence.IsRunning()) FinishCompletion();
        return;
    }
    _startedUp = true;
    StartTask(StartUp());
}

// Without a profile it ends early, before any subscription or level load. With one, it subscribes
// before the first wait, so the events of a load requested afterwards reach this screen.
engine::Task GameWindow::StartUp() {
    SetActive(hintOverlay.hintLineObject, false);
    ShowHintButtonLook(false);
    if (!UserDBManager::user) co_return;
    SetActive(levelListWidget, false);
    SetActive(rateUsWidget, false);
    SetActive(dailyRewardWidget, false);

    _subscriptions.emplace_back(UserDBManager::user->onChangeKeyCount,
                                [this] { OnChangeKeyCount(); });
    if (auto* controller = GameController::instance) {
        _subscriptions.emplace_back(controller->onLevelComplete, [this] { OnLevelComplete(); });
        _subscriptions.emplace_back(controller->onLevelBeginLoad, [this] { OnLevelBeginLoad(); });
        _subscriptions.emplace_back(controller->onLevelLoaded, [this] { OnLevelLoaded(); });
        _subscriptions.emplace_back(controller->onError, [this] { ShowError(); });
        _subscriptions.emplace_back(controller->onLevelLoadError, [this] { OnLevelLoadError(); });
        // Events that carry a value need a subscription of their own type, so these two are held
        // outside the _subscriptions list and must be reset separately in OnDestroy.
        _topPanelShown = engine::Subscription<bool>(
            controller->onSetTopPanelActive, [this](bool value) { SetTopPanelActive(value); });
        _lifeCountChanged = engine::Subscription<int>(
            controller->onLifeCountChanged, [this](int count) { OnLifeCountChange(count); });
    }
    SetActive(topPanel.buttonDisableAds, false);
    SetActive(topPanel.buttonSettings, true);

    co_await engine::NextFrame();

    // Shown from the menu, the level may be loading already (play, or a choice in the list).
    if (auto* controller = GameController::instance)
        if (!controller->currentLevel) controller->LoadCurrentLevel();
    ReloadLevelList();
    OnChangeKeyCount();
    CreateErrorWidgetBuffer();
}

// The handlers capture this window, so all three holders have to let go before it is gone; a new
// subscription kept elsewhere must be released here too.
void GameWindow::OnDestroy() {
    _subscriptions.clear();
    _topPanelShown.Reset();
    _lifeCountChanged.Reset();
}

void GameWindow::Update() {
    auto& engine = *engine::Engine::Current();
    // Stored before the early return below, because ShowErrorWithDelay places its marker from it
    // even when there is no glow under the finger.
    lastTouchPosition = engine.input.mousePosition();
    if (!effects.underFingerCanvasGroup) return;
    auto* controller = GameController::instance;
    BaseLevel* level = controller ? controller->currentLevel.Get() : nullptr;
    if (level && !level->complete && level->lineDraw && level->lineDraw->touchPosition) {
        const float target = level->fingerNearLinePoint ? 1.0f : 0.0f;
        auto& group = *effects.underFingerCanvasGroup;
        // Moves a share of the remaining way each frame: with a deltaTime of 0.02 the share is
        // 0.1, so alpha goes from 0 to 0.1 and then to 0.19. Leaving the line fades the same way
        // towards 0.
        group.alpha = engine::Lerp(group.alpha, target, engine.time.deltaTime * 5);
        group.node().SetPosition(
            engine.camera.ScreenToWorldPoint(level->lineDraw->touchPosition->xy()));
    } else {
        // With no touch, no stroke or a completed level the glow vanishes at once instead of
        // fading.
        effects.underFingerCanvasGroup->alpha = 0;
    }
}

void GameWindow::ReloadLevelList() {
    GameController::onLevelListChanged.Invoke();
}

void GameWindow::ShowHintButtonLook(bool enabled) {
    SetActive(hintButtonLooks.hintButtonDisabled, !enabled);
    SetActive(hintButtonLooks.hintButtonEnabled, enabled);
}

// The cover stays up until OnLevelLoaded or OnLevelLoadError finds it active and starts
// HideWhiteShroud.
void GameWindow::ActivateWhiteShroud() {
    if (!whiteShroud) return;
    whiteShroud->alpha = 1;
    whiteShroud->node().SetActive(true);
}

void GameWindow::ShowAdNotReadyWidget() {
    SetActive(adNotReadyWidget, true);
}
void GameWindow::CloseAdNotReadyWidget() {
    SetActive(adNotReadyWidget, false);
}

// Brings the screen back to its state before play: no hint, no tutorial caption, hint and skip
// buttons visible again after OnLevelComplete hid them, shine at zero so that ShowShine can fade
// it in anew.
void GameWindow::ClearLevel() {
    DeactivateHint();
    SetActive(hintOverlay.tutorialText, false);
    SetActive(hintButtonLooks.hintButton, true);
    SetActive(completePanel.buttonSkip, true);
    if (effects.shineCanvasGroup) effects.shineCanvasGroup->alpha = 0;
    // Listeners are told while the old level still sits in the container; the loop below then
    // takes it out.
    if (auto* controller = GameController::instance) controller->onLevelClear.Invoke();
    if (!levelContainer) return;
    // Detaching lowers the child count at once; the destruction itself waits for the frame end.
    while (levelContainer->childCount() > 0) {
        engine::Node& child = levelContainer->child(0);
        child.SetParent(nullptr, false);
        child.Destroy();
    }
}

void GameWindow::OnLevelBeginLoad() {
    // Both tasks stop before anything is cleared. A sequence left running could still show the
    // next-level button or an advertisement over the new level, and the shine would climb again
    // after ClearLevel zeroed it.
    _completeSequence.Stop();
    _shineFade.Stop();
    // Otherwise the next OnEnable would finish a completion that belongs to the level just left.
    _completionPending = false;
    ClearLevel();
    SetActive(completePanel.completeWidget, false);
    SetActive(levelListWidget, false);
    SetActive(effects.winnerParticleSystem, false);
    if (popups.preCompleteWidget) popups.preCompleteWidget->node().SetActive(false);
    ShowHintButtonLook(false);
}

void GameWindow::OnLevelLoaded() {
    SetActive(lifeWidget, true);
    auto* controller = GameController::instance;
    // A hint paid for before the scene was rebuilt stays paid, and its completion still shows
    // no interstitial.
    SetHintAdsShowed(controller && controller->HintPaidBeforeRebuild());
    if (HintAdsShowed()) _skipIntAdAfterLevel = true;
    const int position = controller ? controller->CurrentLevelIndex() : 0;
    if (topPanel.currentLongLevelText) {
        const LocaleService* locale = LocaleService::Existing();
        GameSettings::ApplyFontStyle(
            *topPanel.currentLongLevelText, true, false,
            locale ? locale->CurrentLanguage() : LocaleService::DefaultLanguage);
    }
    if (topPanel.currentLevelText) topPanel.currentLevelText->text = std::to_string(position);
    if (topPanel.currentLongLevelText)
        topPanel.currentLongLevelText->text = Localized("level_number", position);
    if (completePanel.currentWinLevelText)
        completePanel.currentWinLevelText->text = Localized("level_passed", position);
    // The completion panel's texts are known now; laid out while the level is played, they
    // cost the frame that completes it nothing.
    if (engine::Engine* engine = engine::Engine::Current();
        engine && completePanel.completeWidget) {
        std::vector<engine::Text*> texts;
        completePanel.completeWidget->GetComponentsInChildren(texts, true);
        for (engine::Text* text : texts) engine->PrepareAhead(*text);
    }
    SetTopPanelActive(true);
    if (auto* ads = AdsManager::Instance) ads->ShowBanner();
    ++_loadedLevelCountInCurrentSession;
    // The first level of a session starts without an interstitial. From the second on one is
    // requested, unless notPlayAdsBeforeLevel is set, which spares a single load and is used up by
    // it. With the flag set before level two, level two is spared and level three asks for the
    // advertisement.
    if (_loadedLevelCountInCurrentSession >= 2) {
        if (GameController::notPlayAdsBeforeLevel)
            GameController::notPlayAdsBeforeLevel = false;
        else if (auto* ads = AdsManager::Instance)
            ads->ShowVideo(false, "before_level", nullptr, false);
    }
    if (whiteShroud && whiteShroud->node().activeSelf()) StartTask(HideWhiteShroud());
}

// A failed load has no level number to show, and the cover must still be lifted or it would stay
// over the screen.
void GameWindow::OnLevelLoadError() {
    if (topPanel.currentLevelText) topPanel.currentLevelText->text.clear();
    if (topPanel.currentLongLevelText) topPanel.currentLongLevelText->text.clear();
    if (whiteShroud && whiteShroud->node().activeSelf()) StartTask(HideWhiteShroud());
}

// Lowers alpha by hideWhiteShroudSpeed per second, so at the default 5 a full cover clears in
// about 0.2 seconds. With frames of 0.05 seconds each step takes 0.25, four steps reach 0, and the
// pass after that switches the node off. The reference is tested again on each pass because the
// task waits between frames.
engine::Task GameWindow::HideWhiteShroud() {
    co_await engine::NextFrame();
    while (whiteShroud) {
        if (whiteShroud->alpha > 0) {
            whiteShroud->alpha =
                std::max(0.0f, whiteShroud->alpha - engine::Engine::Current()->time.deltaTime *
                                                        hideWhiteShroudSpeed);
        } else {
            whiteShroud->node().SetActive(false);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Switches only the panel's raycaster, so the panel stays visible while its buttons stop taking
// touches.
void GameWindow::SetTopPanelActive(bool value) {
    if (topPanel.topPanelGraphicRaycaster) topPanel.topPanelGraphicRaycaster->SetEnabled(value);
}

void GameWindow::OnLevelComplete() {
    DeactivateHint();
    SetActive(hintButtonLooks.hintButton, false);
    SetActive(completePanel.buttonSkip, false);
    SetActive(lifeWidget, false);
    // The banner gives the completion's one vibration; without a banner the screen gives it.
    const bool bannerVibrates = popups.preCompleteWidget.Get() != nullptr;
    if (bannerVibrates) popups.preCompleteWidget->Init();
    // Reported before the sequence starts, because AdvanceAfterCompletion later moves the
    // controller to the next position and the indices would then name the wrong level. The play
    // time is rounded to whole seconds.
    if (auto* controller = GameController::instance; controller && AnalyticsService::instance)
        AnalyticsService::instance->LevelFinish(
            "normal", 1, static_cast<int>(std::lround(controller->gameTime)), "win",
            controller->errorCount, AnalyticsService::LevelName(controller->LevelIndex()),
            controller->CurrentLevelIndex(), controller->startType, controller->hintUsed);
    if (!bannerVibrates) Vibration::Feedback();
    // Both flags are set before the sequence starts, since it relies on _completionAdvanced being
    // false to move the position on.
    _completionPending = true;
    _completionAdvanced = false;
    _completeSequence = StartTask(CompleteSequence());
    _shineFade = StartTask(ShowShine());
    ReloadLevelList();
}

// Starts from the zero left by ClearLevel and climbs by shineShowSpeed per second, so the default
// 2 takes half a second. The cap at 1 ends the loop.
engine::Task GameWindow::ShowShine() {
    while (effects.shineCanvasGroup && effects.shineCanvasGroup->alpha < 1) {
        effects.shineCanvasGroup->alpha =
            std::min(1.0f, effects.shineCanvasGroup->alpha +
                               engine::Engine::Current()->time.deltaTime * shineShowSpeed);
        co_await engine::NextFrame();
    }
}

// A smaller day number today means that New Year lies between, so 365 is added: from day 364 to
// day 2 is 2 - 364 + 365 = 3.
int GameWindow::DayDistance(int fromDayOfYear, int todayDayOfYear) {
    return todayDayOfYear >= fromDayOfYear ? todayDayOfYear - fromDayOfYear
                                           : todayDayOfYear - fromDayOfYear + 365;
}

// Only completions 5, 10, 15 and so on can ask, and not once the game is rated. A player who has
// not seen the prompt gets it at once; a repeat needs a day since the last one and a profile no
// more than a day old. With 10 levels done, prompt and profile both from day 40, day 41 passes
// with distances 1 and 1, while day 42 fails because the profile is 2 days old.
bool GameWindow::ShouldShowRatePrompt(int completedLevels, bool isRateGame, bool neverShown,
                                      int shownDayOfYear, int createdDayOfYear,
                                      int todayDayOfYear) {
    if (completedLevels < 1 || completedLevels % 5 != 0 || isRateGame) return false;
    if (neverShown) return true;
    return DayDistance(shownDayOfYear, todayDayOfYear) >= 1 &&
           DayDistance(createdDayOfYear, todayDayOfYear) <= 1;
}

bool GameWindow::CheckRateUs() const {
    if (!UserDBManager::user || !UserDBManager::userCompleteLevel) return false;
    const UserRecord& user = UserDBManager::user->Current();
    const int today = DayOfYear(DateTimeExtensions::Now());
    return ShouldShowRatePrompt(UserDBManager::userCompleteLevel->Count(), user.isRateGame,
                                user.showRateUsDateTime == DateTimeExtensions::MinValue(),
                                DayOfYear(user.showRateUsDateTime), DayOfYear(user.tableCreateTime),
                                today);
}

// Runs from the victory sound to the next-level button, which stays hidden until the end so that
// the player can't leave in the middle. Each wait is a point where the task can be stopped, and
// FinishCompletion then does what remains.
engine::Task GameWindow::CompleteSequence() {
    SetActive(completePanel.buttonNextLevel, false);
    SetActive(completePanel.buttonWatchAd, false);
    if (completePanel.leftButtonPosition && completePanel.rightButtonPosition &&
        completePanel.buttonNextLevel && completePanel.buttonWatchAd) {
        // The two buttons swap sides at random, with about even odds. This is skipped unless both
        // places and both buttons exist.
        const bool nextOnLeft = URandom::core().value() <= 0.5f;
        const engine::Vec3 left = completePanel.leftButtonPosition->position(),
                           right = completePanel.rightButtonPosition->position();
        completePanel.buttonNextLevel->SetPosition(nextOnLeft ? left : right);
        completePanel.buttonWatchAd->SetPosition(nextOnLeft ? right : left);
    }
    AudioSettings::PlaySound(SoundTypes::Victory);
    SetActive(completePanel.completeWidget, true);
    SetActive(effects.winnerParticleSystem, true);

    co_await engine::Seconds(delayToComplete);

    AudioSettings::PlaySound(SoundTypes::PreComplete);
    // The position moves on before the ending, the rating prompt and the advertisement, so
    // progress doesn't depend on the player closing those panels.
    AdvanceAfterCompletion();
    // The ending and the rating prompt come one after the other: each wait lasts until the panel's
    // own active flag is off.
    if (ShowEndingOnce()) co_await engine::Until([this] { return !OwnActive(endingWidget); });
    if (CheckRateUs()) {
        ShowRateUsWidget();
        co_await engine::Until([this] { return !OwnActive(rateUsWidget); });
    }
    // Set in OnLevelLoaded for a level whose hint was already paid for. It is used up here, and
    // the button then appears without the remaining pauses.
    if (_skipIntAdAfterLevel) {
        _skipIntAdAfterLevel = false;
        _completionPending = false;
        SetActive(completePanel.buttonNextLevel, true);
        co_return;
    }
    co_await engine::Seconds(delayToAds);
    if (auto* ads = AdsManager::Instance) ads->ShowVideo(false, "after_level", nullptr, false);
    co_await engine::Seconds(0.5);
    // Cleared together with showing the button: from here nothing is left for OnEnable to finish.
    _completionPending = false;
    SetActive(completePanel.buttonNextLevel, true);
}

// Needs a profile, a non-empty play order and at least as many completions as the order has
// entries.
bool GameWindow::ShowEndingOnce() {
    if (!endingWidget || !UserDBManager::user || !UserDBManager::userCompleteLevel) return false;
    UserRecord& user = UserDBManager::user->Current();
    const auto& order = GameSettings::Instance().levelOrders;
    if (user.isEndingShown || order.empty() ||
        user.levelCompleteCount.GetValue() < static_cast<int>(order.size()))
        return false;
    // Saved before the panel opens, so closing the game while it is up doesn't bring the ending
    // back.
    user.isEndingShown = true;
    UserDBManager::SaveRecord(user);
    double seconds = 0;
    for (int number : order)
        seconds += UserDBManager::userCompleteLevel->GetLevelCompleteTime(number);
    // Rounded once after adding, so fractions of single levels still count. A total of 3725
    // seconds prints as 1:02:05: 3725 / 3600 is 1, 62 % 60 is 2 and 3725 % 60 is 5.
    const long total = std::lround(seconds);
    char time[32];
    std::snprintf(time, sizeof time, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    if (endingLevels)
        endingLevels->text =
            LocalizedFormat("ending_levels", {std::to_string(user.levelCompleteCount.GetValue())});
    if (endingTime) endingTime->text = LocalizedFormat("ending_time", {time});
    if (endingMistakes)
        endingMistakes->text =
            LocalizedFormat("ending_mistakes", {std::to_string(user.mistakeCount.GetValue())});
    endingWidget->SetActive(true);
    return true;
}

// Reached from both CompleteSequence and FinishCompletion. The flag lets NextLevel run once per
// completion, so a sequence stopped after this step doesn't skip a level when it is finished
// later.
void GameWindow::AdvanceAfterCompletion() {
    if (_completionAdvanced) return;
    _completionAdvanced = true;
    if (auto* controller = GameController::instance) controller->NextLevel();
}

void GameWindow::FinishCompletion() {
    AdvanceAfterCompletion();
    // The exemption from the interstitial belongs to this completion and must not carry over to
    // the next one.
    _skipIntAdAfterLevel = false;
    _completionPending = false;
    SetActive(completePanel.buttonNextLevel, true);
}

void GameWindow::ShowRateUsWidget() {
    if (UserDBManager::user) {
        UserRecord& user = UserDBManager::user->Current();
        // Only the day is kept, which is enough because the repeat rule compares day numbers. It
        // is saved on showing, whatever the player then answers.
        user.showRateUsDateTime = std::chrono::floor<std::chrono::days>(DateTimeExtensions::Now());
        UserDBManager::SaveRecord(user);
    }
    SetActive(rateUsWidget, true);
}

void GameWindow::HideRateUsWidget() {
    SetActive(rateUsWidget, false);
}

bool GameWindow::AnyWidgetActive() const {
    auto shown = [](const auto& widget) { return widget && widget->node().activeSelf(); };
    return OwnActive(completePanel.completeWidget) || OwnActive(dailyRewardWidget) ||
           shown(popups.getMoreKeysWidget) || OwnActive(levelListWidget) ||
           shown(popups.hintWidget) || shown(popups.bigPicHintWidget) || OwnActive(rateUsWidget);
}

// Maps a world point to fractions of this window's rectangle, held within 0 and 1. With a left
// edge of -400 and a width of 800, a local x of 200 gives 600 / 800 = 0.75. A rectangle without
// area gives a default point, which avoids dividing by zero.
engine::Vec2 GameWindow::RealToLine(engine::Vec3 position) const {
    const engine::Vec3 local = node().InverseTransformPoint(position);
    const engine::Rect r = node().LocalRect();
    if (r.width <= 0 || r.height <= 0) return {};
    return {engine::Clamp01((local.x - r.x) / r.width),
            engine::Clamp01((local.y - r.y) / r.height)};
}

void GameWindow::OnButtonNextLevelClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // The position was already advanced by AdvanceAfterCompletion, so the current level is by now
    // the next one.
    if (auto* controller = GameController::instance) controller->LoadCurrentLevel();
}

void GameWindow::OnButtonResetClicked() {
    auto* controller = GameController::instance;
    // A completed level can't be restarted: its sequence moves the position on, so loading the
    // current level could open the next one instead.
    if (!controller || (controller->currentLevel && controller->currentLevel->complete)) return;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    // The attempt is reported before the reload, while the controller still holds its error count,
    // start type and hint use.
    if (AnalyticsService::instance)
        AnalyticsService::instance->LevelFinish(
            "normal", 0, 0, "restart", controller->errorCount,
            AnalyticsService::LevelName(controller->LevelIndex()), controller->CurrentLevelIndex(),
            controller->startType, controller->hintUsed);
    controller->LoadCurrentLevel();
}

void GameWindow::OnButtonShowLevelsClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (!levelListWidget) return;
    const bool show = !levelListWidget->activeSelf();
    levelListWidget->SetActive(show);
    // The level is switched off while the list covers it and on again when the list closes.
    if (levelContainer && levelContainer->childCount() > 0)
        levelContainer->child(0).SetActive(!show);
    if (show) return;
    auto* controller = GameController::instance;
    // Past the end of the play order, closing the list starts over from the first level: with 50
    // entries this happens from position 51.
    if (controller && controller->CurrentLevelIndex() >
                          static_cast<int>(GameSettings::Instance().levelOrders.size()))
        controller->LoadLevel(1);
    if (auto* ads = AdsManager::Instance) ads->ShowVideo(false, "hide_level_list", nullptr, false);
}

void GameWindow::OnButtonSettings() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    WindowManager::ShowWindow<SettingsWindow>();
}

// The cast also gives null when the controller's screen is of another type, so callers must test
// the result.
GameWindow* GameWindowOf(const GameController& controller) {
    return dynamic_cast<GameWindow*>(controller.gameWindow.Get());
}

}  // namespace unbroken

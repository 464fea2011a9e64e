// The game screen's key counter, hint button and hint overlay, the two skip routes and the keys
// offered for rewarded advertisements. Every rewarded path hands its reward over only from the
// advertising component's reward callback; a missing or unfinished advertisement changes nothing.
#include <algorithm>

#include "config/GameSettings.h"
#include "core/BaseLevel.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Templates.h"
#include "engine/ui/Image.h"
#include "flow/GameController.h"
#include "monetisation/AdsManager.h"
#include "monetisation/AnalyticsService.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "screens/GameWindow.h"
#include "screens/GameWindowAnimation.h"
#include "screens/HideAndDestroy.h"
#include "screens/NeedMoreKeysWidget.h"
#include "services/AudioSettings.h"

namespace unbroken {

namespace {

// Destroyed dots are skipped by the overlay anyway; past this many entries they are dropped so a
// long-running hint does not grow the list without bound.
constexpr size_t HintDotPruneSize = 512;

BaseLevel* CurrentLevel() {
    return GameController::instance ? GameController::instance->currentLevel.Get() : nullptr;
}

// The flows of the top panel do nothing once the level is complete or while none is in play.
bool LevelInPlay() {
    const BaseLevel* level = CurrentLevel();
    return level && !level->complete;
}

void SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void RequestRewarded(const std::string& source, std::function<void()> onReward) {
    if (AdsManager* ads = AdsManager::Instance) ads->ShowVideo(true, source, std::move(onReward));
}

void AddKeys(int count) {
    if (UserDBManager::user) UserDBManager::user->AddKey(count);
}

}  // namespace

void GameWindow::SetHintAdsShowed(bool value) {
    _hintAdsShowed = value;
    SetShown(hintButtonLooks.hintButtonAdsIcon, !value);
}

void GameWindow::OnChangeKeyCount() {
    if (!topPanel.keyCountText || !UserDBManager::user) return;
    const int keys = UserDBManager::user->Current().keyCount.GetValue();
    topPanel.keyCountText->text = keys <= 0 ? "ad" : std::to_string(keys);
}

void GameWindow::OnShowHintButtonClicked() {
    if (!LevelInPlay()) return;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    ShowHintVideoAd();
}

void GameWindow::ShowHintVideoAd() {
    BaseLevel* level = CurrentLevel();
    if (level && level->hintTask) {
        level->HideHint();
        ShowHintButtonLook(false);
        DeactivateHint();
        return;
    }
    if (HintAdsShowed()) {
        OnVideoRewardedAndShowHint();
        return;
    }
    engine::Ref<GameWindow> self = this;
    RequestRewarded("add_key_hint", [self] {
        if (self) self->OnVideoRewardedAndShowHint();
    });
}

void GameWindow::OnVideoRewardedAndShowHint() {
    SetHintAdsShowed(true);
    if (BaseLevel* level = CurrentLevel()) level->ShowHint(false);
    _skipIntAdAfterLevel = true;
    ShowHintButtonLook(true);
}

void GameWindow::OnShowAdButtonClicked() {
    if (!LevelInPlay()) return;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (!popups.getMoreKeysWidget) return;
    engine::Ref<GameWindow> self = this;
    popups.getMoreKeysWidget->Show([self] {
        if (self) self->ShowHintVideoAd();
    });
}

void GameWindow::ActivateHint() {
    SetShown(hintOverlay.hintLineObject, true);
    _hintPointSize = GameSettings::Instance().lineHintThickness;
    _hintActivateTime = static_cast<float>(engine::Engine::Current()->time.time);
}

void GameWindow::AddHintPoint(engine::Vec3 worldPoint) {
    BaseLevel* level = CurrentLevel();
    if (!level || hintOverlay.hintPoint.empty()) return;
    engine::Node* parent =
        level->recognizeContainer ? level->recognizeContainer.Get() : &level->node();
    engine::Node* dot = engine::Templates::Instantiate(hintOverlay.hintPoint, *parent, false);
    if (!dot) return;
    auto* fade = dot->GetComponent<HideAndDestroy>();
    if (!fade) {
        engine::Log::Error("Hint point template '" + hintOverlay.hintPoint +
                           "' has no HideAndDestroy");
        dot->Destroy();
        return;
    }
    dot->SetPosition(worldPoint);
    dot->SetSize({_hintPointSize, _hintPointSize});
    fade->lifeTime = GameSettings::Instance().lifeTime;
    if (auto* image = dot->GetComponentInChildren<engine::Image>(true))
        image->color = GameSettings::Instance().Colors().hint;
    dot->SetActive(true);
    if (_hinAndDestroys.size() >= HintDotPruneSize)
        std::erase_if(_hinAndDestroys, [](const engine::Ref<HideAndDestroy>& d) { return !d; });
    _hinAndDestroys.emplace_back(fade);
}

void GameWindow::DeactivateHint() {
    for (auto& dot : _hinAndDestroys)
        if (dot) dot->lifeTime = 0;
    _hinAndDestroys.clear();
    SetShown(hintOverlay.hintLineObject, false);
    _hintActivateTime = 0;
    SetShown(hintOverlay.tutorialText, false);
}

void GameWindow::OnButtonSkipClicked() {
    if (!LevelInPlay()) return;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    engine::Ref<GameWindow> self = this;
    RequestRewarded("skip_level", [self] {
        if (self) self->OnSkipLevelAfterAd();
    });
}

void GameWindow::OnSkipLevelAfterAd() {
    SkipLevel();
}

void GameWindow::OnConfirmSkipLevel() {
    if (!LevelInPlay()) return;
    if (!UserDBManager::user ||
        !UserDBManager::user->RemoveKey(GameSettings::Instance().skipCostInKeys)) {
        if (!popups.needMoreKeysWidget) return;
        engine::Ref<GameWindow> self = this;
        popups.needMoreKeysWidget->Show([self] {
            if (self) self->ShowLevelSkipVideoAd();
        });
        return;
    }
    SkipLevel();
}

void GameWindow::SkipLevel() {
    GameController* controller = GameController::instance;
    if (!controller) return;
    if (UserDBManager::user) {
        UserRecord& user = UserDBManager::user->Current();
        if (user.levelCompleteCount.GetValue() < controller->CurrentLevelIndex()) {
            user.levelCompleteCount = user.levelCompleteCount + SafeInt(1);
            if (UserDBManager::SaveRecord(user))
                AnalyticsService::LevelCompleteCount(user.levelCompleteCount.GetValue());
        }
    }
    ReloadLevelList();
    if (AnalyticsService* analytics = AnalyticsService::instance) {
        const std::string levelName = AnalyticsService::LevelName(controller->LevelIndex());
        analytics->LevelSkip("normal", levelName);
        analytics->LevelFinish("normal", 0, 0, "skip", controller->errorCount, levelName,
                               controller->CurrentLevelIndex(), controller->startType,
                               controller->hintUsed);
    }
    controller->NextLevel();
    controller->LoadCurrentLevel();
}

void GameWindow::OnButtonShowRewardVideoForKeys() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    AdsManager* ads = AdsManager::Instance;
    if (!ads) return;
    engine::Ref<GameWindow> self = this;
    const bool started = ads->ShowVideo(true, "add_key_after_level", [self] {
        if (self) self->OnVideoRewarded();
    });
    if (started) SetShown(completePanel.buttonWatchAd, false);
}

void GameWindow::ShowLevelSkipVideoAd() {
    engine::Ref<GameWindow> self = this;
    RequestRewarded("add_key_level_skip", [self] {
        if (self) self->OnVideoRewarded();
    });
}

void GameWindow::OnVideoRewarded() {
    const int count = GameSettings::Instance().addKeyForReward;
    // The key is handed over when it lands; it goes straight to the profile, so a screen
    // closed during the flight does not lose it.
    if (auto* animation = node().GetComponent<GameWindowAnimation>())
        animation->LaunchFlyKey(count, AddKeys);
    else
        AddKeys(count);
}

void GameWindow::AddKey(int count) {
    AddKeys(count);
}

void GameWindow::AddKeyAndShowHint(int count) {
    AddKey(count);
    if (BaseLevel* level = CurrentLevel()) level->ShowHint(false);
}

}  // namespace unbroken

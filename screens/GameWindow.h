// The in-game screen: holds the level container, the top panel and the widgets over the level,
// follows the game controller's events and drives the sequence after a completed level.
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "flow/LevelScreen.h"
#include "screens/BaseWindow.h"
#include "screens/GameWindowWidgets.h"

namespace engine {
class Node;
class GraphicRaycaster;
}  // namespace engine

namespace unbroken {

// The usual tutorial caption; a lesson level names its own.
inline constexpr const char* TutorialTextId = "game_tutorial";

class ErrorWidget;
class GameController;
class HideAndDestroy;
class HintWidget;
class NeedMoreKeysWidget;
class PreCompleteWidget;
class SkipLevelWidget;

class GameWindow : public BaseWindow, public LevelScreen {
  public:
    // Widget groups (screens/GameWindowWidgets.h), each filled by its builder.
    GameTopPanel topPanel;
    HintButtonLooks hintButtonLooks;
    HintOverlay hintOverlay;
    IQProgressWidgets progress;
    ErrorMarkers errorMarkers;
    LevelEffects effects;
    CompletePanel completePanel;
    GamePopups popups;
    // The level's place, the overlays the screen opens and closes, and the white cover.
    engine::Ref<engine::Node> levelContainer;
    engine::Ref<engine::Node> levelListWidget;
    engine::Ref<engine::Node> dailyRewardWidget;
    engine::Ref<engine::Node> rateUsWidget;
    // The ending after the whole play order, shown once: its three lines and the panel.
    engine::Ref<engine::Node> endingWidget;
    engine::Ref<engine::Text> endingLevels, endingTime, endingMistakes;
    engine::Ref<engine::Node> adNotReadyWidget;
    engine::Ref<engine::Node> lifeWidget;
    engine::Ref<engine::CanvasGroup> whiteShroud;
    // Timings of the sequence after a completion and of the fades.
    float delayToPreComplete = 1;
    float delayToComplete = 1;
    float delayToAds = 1;
    float hideWhiteShroudSpeed = 5;
    float shineShowSpeed = 2;

    // Keys, hints, skips and feedback (GameWindowKeys.cpp, GameWindowFeedback.cpp).
    static constexpr int ErrorWidgetBufferSize = 20;

    bool HintAdsShowed() const { return _hintAdsShowed; }
    void SetHintAdsShowed(bool value);
    const std::vector<engine::Ref<HideAndDestroy>>& hintDots() const { return _hinAndDestroys; }
    const std::vector<engine::Ref<ErrorWidget>>& errorWidgetBuffer() const {
        return _errorWidgetBuffer;
    }
    int errorWidgetIndex() const { return _errorWigetIndex; }

    static engine::Vec2 lastTouchPosition;
    static bool showErrorOnScreenCenter;

    int loadedLevelCountInCurrentSession() const { return _loadedLevelCountInCurrentSession; }

    // Controller and profile events.
    void OnLevelBeginLoad();
    void OnLevelLoaded();
    void OnLevelLoadError();
    void OnLevelComplete();
    void SetTopPanelActive(bool value);
    void OnChangeKeyCount();

    // Buttons.
    void OnButtonNextLevelClicked();
    void OnButtonResetClicked();
    void OnButtonShowLevelsClicked();
    void OnButtonSettings();
    void OnButtonDisableAdsClicked();  // GameWindowPurchase.cpp
    void CloseAdNotReadyWidget();
    void OnShowHintButtonClicked();
    void OnShowAdButtonClicked();
    void OnButtonSkipClicked();
    void OnConfirmSkipLevel();
    void OnButtonShowRewardVideoForKeys();

    // Hints, skips and keys.
    void ShowHintVideoAd();
    void OnVideoRewardedAndShowHint();
    void OnSkipLevelAfterAd();
    void ShowLevelSkipVideoAd();
    void OnVideoRewarded();
    void AddKey(int count);
    void AddKeyAndShowHint(int count);
    void AddHintPoint(engine::Vec3 worldPoint) override;

    // Mistakes and lives.
    void ShowError();
    void OnLifeCountChange(int lifeCount);
    void CreateErrorWidgetBuffer();

    // For other components.
    void ActivateWhiteShroud();
    void ShowAdNotReadyWidget();
    void ShowRateUsWidget();
    void HideRateUsWidget();
    void ClearLevel();
    bool AnyWidgetActive() const;
    engine::Vec2 RealToLine(engine::Vec3 position) const;
    void ActivateHint() override;
    void DeactivateHint() override;

    // The hint overlay as the level sees it (GameWindowPorts.cpp).
    bool HasHintLine() const override;
    bool HintLineShown() const override;
    void HideHintLine() override;
    void HideHintButton() override;
    std::string TutorialHandTemplate() const override;
    void ShowTutorialText(bool shown, const std::string& textId) override;
    bool HintPaused() const override;
    bool CoversLevel() const override;
    // The controller's side (flow/LevelScreen.h).
    engine::Node* LevelContainer() const override;
    void ShowForLevel() override;

    // The rating-prompt rule after a completion, on day-of-year numbers.
    static int DayDistance(int fromDayOfYear, int todayDayOfYear);
    static bool ShouldShowRatePrompt(int completedLevels, bool isRateGame, bool neverShown,
                                     int shownDayOfYear, int createdDayOfYear, int todayDayOfYear);

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    engine::Task StartUp();
    engine::Task HideWhiteShroud();
    engine::Task ShowShine();
    engine::Task CompleteSequence();
    // What is left of a completion sequence that stopped with the screen: the next position
    // and the next-level button, without the pauses and the advertisement.
    void FinishCompletion();
    void AdvanceAfterCompletion();
    bool CheckRateUs() const;
    // After the completion that finishes the whole play order for the first time: fills and
    // shows the ending (levels, time, mistakes) and remembers it was seen; false otherwise.
    bool ShowEndingOnce();
    void ShowHintButtonLook(bool enabled);
    void ReloadLevelList();

    bool _startedUp = false;
    int _loadedLevelCountInCurrentSession = 0;
    bool _skipIntAdAfterLevel = false;
    // The completion sequence belongs to the level that completed: a new level ends it, and a
    // sequence stopped by the screen closing is finished when the screen comes back.
    engine::TaskHandle _completeSequence;
    // The shine fading in over a completed level; a new level ends it with the sequence.
    engine::TaskHandle _shineFade;
    bool _completionPending = false;
    bool _completionAdvanced = false;
    // The profile's and the controller's events this screen follows while it lives.
    std::vector<engine::Subscription<>> _subscriptions;
    engine::Subscription<bool> _topPanelShown;
    engine::Subscription<int> _lifeCountChanged;

    engine::Task ShowErrorWithDelay();
    // Shows why the mistake was one under the figure for a moment.
    engine::Task ShowMistakeReason(MistakeReason reason);
    engine::TaskHandle _mistakeReason;
    engine::Task ShakeLine();
    engine::Task AfterDeath();
    void SkipLevel();

    std::vector<engine::Ref<ErrorWidget>> _errorWidgetBuffer;
    int _errorWigetIndex = 0;
    std::vector<engine::Ref<HideAndDestroy>> _hinAndDestroys;
    float _hintActivateTime = 0;
    float _hintPointSize = 10;
    bool _hintAdsShowed = false;
};

// The controller's game screen, typed; null while it has none.
GameWindow* GameWindowOf(const GameController& controller);

}  // namespace unbroken

// The in-game screen: holds the level container, the top panel and the widgets over the level,
// follows the game controller's events and drives the sequence after a completed level.
#pragma once

#include <string>
#include <vector>

#include "core/LevelHost.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "screens/BaseWindow.h"

namespace engine {
class Node;
class GraphicRaycaster;
}  // namespace engine

namespace unbroken {

class ErrorWidget;
class HideAndDestroy;
class HintWidget;
class IQLevelPopup;
class IQLevelPresenter;
class NeedMoreKeysWidget;
class PreCompleteWidget;
class SkipLevelWidget;

class GameWindow : public BaseWindow, public LevelHintView {
  public:
    // Scene references.
    engine::Ref<engine::Node> levelContainer;
    engine::Ref<engine::Node> completeWidget;
    float delayToPreComplete = 1;
    float delayToComplete = 1;
    float delayToAds = 1;
    engine::Ref<engine::Node> buttonNextLevel;
    engine::Ref<engine::Node> buttonWatchAd;
    engine::Ref<engine::Node> leftButtonPosition;
    engine::Ref<engine::Node> rightButtonPosition;
    engine::Ref<engine::Text> keyCountText;
    engine::Ref<engine::Node> levelListWidget;
    engine::Ref<engine::Node> winnerParticleSystem;
    engine::Ref<engine::GraphicRaycaster> topPanelGraphicRaycaster;
    engine::Ref<engine::Text> currentLongLevelText;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> currentWinLevelText;
    engine::Ref<engine::Node> dailyRewardWidget;
    engine::Ref<engine::Node> rateUsWidget;
    engine::Ref<engine::Node> adNotReadyWidget;
    engine::Ref<engine::CanvasGroup> whiteShroud;
    float hideWhiteShroudSpeed = 5;
    engine::Ref<engine::Node> tutorialText;
    engine::Ref<engine::Node> buttonDisableAds;
    engine::Ref<engine::Node> buttonSettings;
    engine::Ref<engine::CanvasGroup> underFingerCanvasGroup;
    engine::Ref<engine::Node> hintLineObject;
    engine::Ref<engine::CanvasGroup> shineCanvasGroup;
    float shineShowSpeed = 2;
    engine::Ref<engine::Node> lifeWidget;
    engine::Ref<engine::Node> hintButton;
    engine::Ref<engine::Node> hintButtonEnabled;
    engine::Ref<engine::Node> hintButtonDisabled;
    // The IQ pieces run by themselves (the bar and the rank watcher follow the controller).
    engine::Ref<engine::Node> iqBar;
    engine::Ref<IQLevelPresenter> iQLevelPresenter;
    engine::Ref<IQLevelPopup> iQLevelResultPopUp;

    // Keys, hints, skips and feedback (GameWindowKeys.cpp, GameWindowFeedback.cpp).
    engine::Ref<engine::Node> hintButtonAdsIcon;
    engine::Ref<PreCompleteWidget> preCompleteWidget;
    engine::Ref<SkipLevelWidget> skipLevelWidget;
    engine::Ref<HintWidget> hintWidget;
    engine::Ref<HintWidget> bigPicHintWidget;
    engine::Ref<NeedMoreKeysWidget> needMoreKeysWidget;
    engine::Ref<NeedMoreKeysWidget> getMoreKeysWidget;
    // Registered template names: the tutorial's pointing hand, one hint dot (carrying a
    // HideAndDestroy) and one error marker (carrying an ErrorWidget).
    std::string tutorialHand;
    std::string hintPoint;
    std::string errorWidget;
    engine::Ref<engine::Node> errorContainer;
    static constexpr int ErrorWidgetBufferSize = 20;

    bool HintAdsShowed() const { return _hintAdsShowed; }
    void SetHintAdsShowed(bool value);
    float hintActivateTime() const { return _hintActivateTime; }
    float hintPointSize() const { return _hintPointSize; }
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

    // The hint overlay as the level sees it (GameWindowHintView.cpp).
    bool HasHintLine() const override;
    bool HintLineShown() const override;
    void HideHintLine() override;
    void HideHintButton() override;
    std::string TutorialHandTemplate() const override;
    void ShowTutorialText(bool shown) override;
    bool HintPaused() const override;
    bool CoversLevel() const override;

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
    void ShowHintButtonLook(bool enabled);
    void ReloadLevelList();

    bool _startedUp = false;
    int _loadedLevelCountInCurrentSession = 0;
    bool _skipIntAdAfterLevel = false;
    // The completion sequence belongs to the level that completed: a new level ends it, and a
    // sequence stopped by the screen closing is finished when the screen comes back.
    engine::TaskHandle _completeSequence;
    bool _completionPending = false;
    bool _completionAdvanced = false;
    engine::EventToken _keyCountToken = 0;
    bool _keyCountSubscribed = false;

    engine::Task ShowErrorWithDelay();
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

}  // namespace unbroken

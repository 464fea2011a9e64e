// The main menu: the player's IQ rank with what the next rank needs, the key count, the play
// button and the buttons that open the level list, the rank list, the shop, the daily reward and
// the settings. A purchase in progress is covered by a waiting panel. The daily reward offers
// itself the first time the menu starts; a new player who closes it goes straight into play.
#pragma once

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/BaseWindow.h"

namespace unbroken {

class DailyRewardWidget;
class IQLevelPresenter;

class MenuWindow : public BaseWindow {
  public:
    engine::Ref<engine::Node> buttonLevels;
    engine::Ref<engine::Node> levelListWidget;    // carries a CollectionScroller
    engine::Ref<engine::Node> iqLevelListWidget;  // carries an IQCollectionScroller
    engine::Ref<engine::Node> shopWidget;         // carries an IQCollectionScroller
    engine::Ref<DailyRewardWidget> dailyRewardWidget;
    engine::Ref<engine::Node> adNotReadyWidget;  // may be null
    engine::Ref<engine::Image> currentLevelImage;
    engine::Ref<engine::Text> currentLevelNumber;
    engine::Ref<engine::Text> currentLevelName;
    engine::Ref<engine::Text> nextLevelRequired;
    engine::Ref<engine::Text> playText;     // carries a LocalizedItem
    engine::Ref<engine::Text> chapterText;  // the chapter of the level in play
    engine::Ref<IQLevelPresenter> iQLevelPresenter;
    engine::Ref<engine::Node> hintIcon;
    engine::Ref<engine::Text> keyCountText;
    engine::Ref<engine::Node> shopWaitingPanel;

    // The screens the menu leads to and what it asks of the game screen, set by the scene: the
    // menu reaches the sibling screens only through the screen manager.
    engine::Ref<BaseWindow> gameScreen;
    engine::Ref<BaseWindow> settingsScreen;
    std::function<void()> coverGameScreen;  // the game screen's white cover
    // The menu's flying key (hintAnimation): flies `amount` keys, then calls `landed` with it.
    std::function<void(int amount, std::function<void(int)> landed)> hintAnimation;

    void StartGame(bool sound);
    void OnButtonShowLevelsClicked();
    void OnButtonShowIQLevelsClicked();
    void OnButtonShop();
    void OnButtonDailyReward();
    void OnButtonSettings();
    void OnAdNotReadyWidget();

    // A level began to load: the list closes.
    void DisableLevelWidget();
    void OnKeyChangeCount();
    void OnPurchaseBegin();
    void OnPurchaseEnd();
    // A new player (no completed level) goes into the first level once the panel closes.
    void OnDailyRewardClose();

    void SetupEvents();
    // Keeps every subscription when no game controller exists.
    void ResetEvents();
    void SetupCurrentLevel();
    // Names the chapter of the level the play button starts.
    void SetupChapter();
    // Flies `amount` keys to the counter and adds them when they land.
    void OnKeyAdded(int amount);
    void AddKey(int amount);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool purchaseEnd() const { return _purchaseEnd; }

  private:
    bool _purchaseEnd = false;
    bool _subscribed = false;
    std::vector<engine::Subscription<>> _subscriptions;
};

}  // namespace unbroken

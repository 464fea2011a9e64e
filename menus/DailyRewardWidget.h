// The daily reward panel: once a calendar day the player collects the keys of the next day of the
// schedule (`GameSettings.dailyRewards`), or twice as many after a rewarded video. The keys fly to
// the key counter and are added when they land.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "persistence/DateTimeExtensions.h"

namespace unbroken {

class DailyButton;
class GameWindowAnimation;

class DailyRewardWidget : public engine::Component {
  public:
    static constexpr const char* VideoSource = "daily_reward_x2";

    std::vector<engine::Ref<DailyButton>> dailyButtons;
    engine::Ref<engine::Button> buttonWatchAd;
    engine::Ref<engine::Button> buttonGetReward;
    engine::Ref<engine::Button> buttonClose;
    // Told in the menu's view once today's keys are collected, where the collect buttons were.
    engine::Ref<engine::Node> comeBackText;
    engine::Ref<GameWindowAnimation> hintAnimation;
    bool disableAfterAnimation = false;
    bool fullScreen = false;
    engine::Ref<engine::Node> hintIcon;
    // The local clock; tests put a fixed reading here.
    std::function<DateTime()> clock = [] { return DateTimeExtensions::Now(); };
    // Raised whenever the panel is hidden.
    engine::Event<> OnWidgetClose;

    // Prepares the tiles and the buttons; opens the panel when today's reward is still due.
    // `fromMenu` shows the schedule as a view with a close button instead.
    void Show(bool fromMenu);
    void OnButtonWatchAdClicked();
    void OnGetReward(bool sound);
    void OnAdsWatched();
    void AddKey(int count);
    void Close();

    bool rewardWatched() const { return _rewardWatched; }
    // Due when nothing was collected yet or the last collection was on another calendar date.
    static bool IsDue(DateTime lastCollected, DateTime today);
    // The next place in a schedule of `length` days, wrapping after the last day; a place
    // outside the schedule starts it again.
    static int NextIndex(int index, int length);
    // The keys a day's reward gives, twice as many after the advertisement, saturating at the
    // limits of int.
    static int Amount(int reward, bool doubled);

    void OnEnable() override;
    void OnDisable() override;

  private:
    bool _rewardWatched = false;
    // Set when the panel opens to collect, cleared by the collection: a second tap while the
    // panel is still up (or the view after collecting) hands out nothing.
    bool _canCollect = false;
};

}  // namespace unbroken

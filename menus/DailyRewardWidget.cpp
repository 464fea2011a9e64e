// Daily reward collection. The day is saved as collected before the keys land, so closing the
// panel (or the screen) during the flight cannot collect the same day twice.
#include "menus/DailyRewardWidget.h"

#include <chrono>
#include <limits>

#include "config/GameSettings.h"
#include "engine/Node.h"
#include "menus/DailyButton.h"
#include "monetisation/AdsManager.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserRecord.h"
#include "persistence/UserTable.h"
#include "screens/GameWindowAnimation.h"
#include "services/AudioSettings.h"

namespace unbroken {
namespace {

// Takes the daily reward from opening the panel to the keys in the profile. Show prepares buttons
// and tiles and, on a due day outside the menu's view, sets _canCollect. The collect button and a
// watched video both end in OnGetReward, which clears that flag, sends off the keys of the tile in
// focus and saves the date and the next schedule place. The keys are added by a separate callback,
// run by the flight animation or directly when there is none.
void SetShown(engine::Button* button, bool shown) {
    if (button) button->node().SetActive(shown);
}

void AddToProfile(int count) {
    if (UserDBManager::user) UserDBManager::user->AddKey(count);
}

}  // namespace

// Dates are compared, not hours passed: a collection at 23:50 makes the reward due again at 00:10.
// The minimum date stands for no collection yet.
bool DailyRewardWidget::IsDue(DateTime lastCollected, DateTime today) {
    if (lastCollected <= DateTimeExtensions::MinValue()) return true;
    return std::chrono::floor<std::chrono::days>(lastCollected) !=
           std::chrono::floor<std::chrono::days>(today);
}

// In a schedule of 7 days, 5 gives 6, and 6 gives 0, as do 9 and -1. An empty schedule gives 0
// too.
int DailyRewardWidget::NextIndex(int index, int length) {
    if (length <= 0 || index < 0 || index >= length - 1) return 0;
    return index + 1;
}

int DailyRewardWidget::Amount(int reward, bool doubled) {
    if (!doubled) return reward;
    int twice = 0;
    // The builtin reports overflow instead of wrapping, so a reward of 1500000000 doubles to the
    // largest int and not to a negative number.
    if (__builtin_mul_overflow(reward, 2, &twice))
        return reward > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    return twice;
}

void DailyRewardWidget::Show(bool fromMenu) {
    SetShown(buttonWatchAd.Get(), !fromMenu);
    SetShown(buttonGetReward.Get(), !fromMenu);
    SetShown(buttonClose.Get(), fromMenu);
    for (size_t i = 0; i < dailyButtons.size(); ++i)
        if (dailyButtons[i]) dailyButtons[i]->Init(static_cast<int>(i), fromMenu);
    // Without a profile nothing is due, so the panel is not opened.
    const bool due =
        UserDBManager::user && IsDue(UserDBManager::user->Current().lastDailyShowTime, clock());
    if (comeBackText) comeBackText->SetActive(fromMenu && UserDBManager::user && !due);
    // A day that is not due leaves the panel's active state as it was, with its buttons and tiles
    // already set for this view.
    if (!due) return;
    _canCollect = !fromMenu;
    node().SetActive(true);
    _rewardWatched = false;
}

void DailyRewardWidget::OnButtonWatchAdClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (!_canCollect) return;
    AdsManager* ads = AdsManager::Instance;
    if (!ads) return;
    // The video may end after the panel is gone, so the callback checks the reference before using
    // it.
    engine::Ref<DailyRewardWidget> self = this;
    ads->ShowVideo(true, VideoSource, [self] {
        if (self) self->OnAdsWatched();
    });
}

void DailyRewardWidget::OnAdsWatched() {
    _rewardWatched = true;
    OnGetReward(false);
}

void DailyRewardWidget::OnGetReward(bool sound) {
    if (sound) AudioSettings::PlaySound(SoundTypes::TapButton);
    if (!_canCollect || !UserDBManager::user) return;
    // Cleared before any keys are sent, so a second tap or a late video callback stops at the
    // check above.
    _canCollect = false;
    const std::vector<int>& rewards = GameSettings::Instance().dailyRewards;
    const int length = static_cast<int>(rewards.size());
    for (size_t i = 0; i < dailyButtons.size(); ++i) {
        const DailyButton* tile = dailyButtons[i].Get();
        // The tile in focus is recognised by its active look, which Init set in Show. Its place
        // among the tiles is also its place in dailyRewards, and a tile beyond the schedule gives
        // no keys.
        if (!tile || !tile->active || !tile->active->activeSelf()) continue;
        if (static_cast<int>(i) < length) {
            const int amount = Amount(rewards[i], _rewardWatched);
            engine::Ref<DailyRewardWidget> self = this;
            // Keys in flight still reach the profile when the panel is destroyed before they land;
            // a living panel goes through AddKey so that it can also hide itself.
            auto land = [self](int count) {
                if (self)
                    self->AddKey(count);
                else
                    AddToProfile(count);
            };
            if (hintAnimation)
                hintAnimation->LaunchFlyKey(amount, land);
            else
                land(amount);
        }
        break;
    }
    UserRecord& user = UserDBManager::user->Current();
    // The time of day is cut off, leaving the date that IsDue compares.
    user.lastDailyShowTime = std::chrono::floor<std::chrono::days>(clock());
    user.dailyRewardIndex = SafeInt(NextIndex(user.dailyRewardIndex.GetValue(), length));
    UserDBManager::SaveRecord(user);
    // Without disableAfterAnimation the panel hides now while the keys may still fly; with it,
    // AddKey hides the panel when they land.
    if (!disableAfterAnimation) node().SetActive(false);
}

void DailyRewardWidget::AddKey(int count) {
    AddToProfile(count);
    if (disableAfterAnimation) node().SetActive(false);
}

void DailyRewardWidget::Close() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    node().SetActive(false);
}

void DailyRewardWidget::OnEnable() {
    if (fullScreen && hintIcon) hintIcon->SetActive(true);
}

// Tied to being disabled and not to a button, so listeners hear of the close button and of a
// finished collection alike.
void DailyRewardWidget::OnDisable() {
    if (fullScreen && hintIcon) hintIcon->SetActive(false);
    OnWidgetClose.Invoke();
}

}  // namespace unbroken

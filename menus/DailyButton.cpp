// Tile looks by the player's place in the schedule.
#include "menus/DailyButton.h"

#include <string>

#include "common/TextFormat.h"
#include "config/GameSettings.h"
#include "engine/Node.h"
#include "persistence/UserDBManager.h"
#include "persistence/UserTable.h"
#include "services/LocaleService.h"

namespace unbroken {
namespace {

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// `day` counts from zero while the caption counts from one, so day 0 reads as day 1. A day outside
// the reward schedule gets an empty amount.
void DailyButton::Init(int day, bool fromMenu) {
    _day = day;
    LocaleService* locale = LocaleService::Instance();
    const std::string caption = FormatText(
        locale ? locale->GetString("day_number") : "[Error=day_number]", {std::to_string(day + 1)});
    for (auto& text : dayText)
        if (text) text->text = caption;
    const std::vector<int>& rewards = GameSettings::Instance().dailyRewards;
    const bool scheduled = day >= 0 && day < static_cast<int>(rewards.size());
    const std::string amount = scheduled ? std::to_string(rewards[day]) : "";
    for (auto& text : rewardText)
        if (text) text->text = amount;

    // The index of the next day to collect; without a profile the schedule starts at day 0.
    const int x =
        UserDBManager::user ? UserDBManager::user->Current().dailyRewardIndex.GetValue() : 0;
    if (button) button->interactable = day == x;
    // With x = 2, the offer puts day 2 in focus, marks days 0 and 1 as collected and locks from
    // day 3. From the menu, day 1 is in focus and locking starts at day 2. `OnGetReward` finds the
    // day to pay by the `active` node set here.
    const int focus = fromMenu ? x - 1 : x;
    Show(active, day == focus);
    Show(passive, day < x);
    Show(locked, fromMenu ? day >= x : day > x);
}

}  // namespace unbroken
